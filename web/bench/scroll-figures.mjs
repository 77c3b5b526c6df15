// List scrolling in headless chromium: node scroll-figures.mjs SITE CONTENT CONTENT_SERVER PAGE_PORT
// The page plays scroll.txt (beside this file, copied into SITE by the caller): the content
// downloaded, the first route's objects listed. Then the list is dragged up and down with the
// mouse through the DevTools protocol, as a finger would, for a fixed number of drags, and every
// animation frame meanwhile is timed: the page's work in it (the program's frame, from the
// browser's frame callback) and the time from the frame before. The content should have a long
// route (glendrow-sample-content --large N --objects-per-route N). Beside the app, in the same run,
// on the same browser and timed the same way, the yardstick (web/bench/scroll-yardstick, served by
// the same server program on PAGE_PORT + 1): a bare page dragging a list of as many rows as the
// content's first route has objects, drawn into a 2D canvas.
// With "minigame" after PAGE_PORT the page plays minigame.txt instead (the bench writes it into
// SITE with the page's address in it; the content should be the sample content): the forest mini
// game checked in and open, its picture then panned left and right as often; its yardstick is the
// same bare page panning a picture twice the canvas's width (?pan=1).
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import puppeteer from 'puppeteer-core';

import { chromiumArguments, startPageAndContent, startServer, stopServer } from '../test/page-servers.mjs';

const [site, content, contentServer, pagePort, mode = 'list'] = process.argv.slice(2);
if (!pagePort || !['list', 'minigame'].includes(mode)) {
  console.error('usage: node scroll-figures.mjs SITE CONTENT CONTENT_SERVER PAGE_PORT [minigame]');
  process.exit(2);
}
const game = mode === 'minigame';
const pageBase = `http://127.0.0.1:${pagePort}/`;
if (game) {
  const script = fs.readFileSync(new URL('minigame.txt', import.meta.url), 'utf8');
  fs.writeFileSync(path.join(site, 'minigame.txt'), script.replaceAll('@CONTENT_BASE@', pageBase));
}
const pageUrl = pageBase + (game ? '?script=minigame.txt&seed=5' : '?script=scroll.txt');
const drags = 12;

// Every frame callback the page asks for is timed; the bench reads and resets the figures.
function timeFrames() {
  window.glendrowFrames = { work: [], gaps: [], last: undefined, on: false };
  const request = window.requestAnimationFrame.bind(window);
  window.requestAnimationFrame = function (callback) {
    return request(function (now) {
      const frames = window.glendrowFrames;
      const start = performance.now();
      callback(now);
      if (!frames.on) return;
      frames.work.push(performance.now() - start);
      if (frames.last !== undefined) frames.gaps.push(now - frames.last);
      frames.last = now;
    });
  };
}

function percentile(values, p) {
  const sorted = values.slice().sort(function (a, b) { return a - b; });
  return sorted[Math.min(sorted.length - 1, Math.ceil(p / 100 * sorted.length) - 1)];
}

// The drags over the page's canvas; the frames meanwhile.
async function dragFrames(page) {
  const canvas = await page.$('#canvas');
  const box = await canvas.boundingBox();
  // A list is dragged up and down through its middle, a game's picture left and right.
  const along = function (share) {
    return game ? [box.x + box.width * share, box.y + box.height / 2] : [box.x + box.width / 2, box.y + box.height * share];
  };
  await page.evaluate(function () { window.glendrowFrames.on = true; });
  for (let i = 0; i < drags; ++i) {
    const [from, to] = i % 2 === 0 ? [along(0.8), along(0.3)] : [along(0.3), along(0.8)];
    await page.mouse.move(...from);
    await page.mouse.down();
    await page.mouse.move(...to, { steps: 30 });
    await page.mouse.up();
  }
  return page.evaluate(function () {
    window.glendrowFrames.on = false;
    return { work: window.glendrowFrames.work, gaps: window.glendrowFrames.gaps };
  });
}

function report(name, frames) {
  const line = function (what, values) {
    return `${what}: p50 ${percentile(values, 50).toFixed(1)} ms, p99 ${percentile(values, 99).toFixed(1)} ms, ` +
      `max ${Math.max(...values).toFixed(1)} ms`;
  };
  console.log(`${name}: ${game ? 'mini game panning' : 'list scrolling'}, ${drags} drags, ${frames.work.length} frames`);
  console.log('  ' + line('frame work', frames.work));
  console.log('  ' + line('frame interval', frames.gaps));
}

async function newPage(browser) {
  const page = await browser.newPage();
  await page.setViewport({ width: 540, height: 960 });
  await page.evaluateOnNewDocument(timeFrames);
  return page;
}

const routes = JSON.parse(fs.readFileSync(path.join(content, 'api/v1/routes.json'), 'utf8')).data;
const rows = routes[0].routeobjs.length;
const servers = await startPageAndContent(site, content, contentServer, pagePort);
const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'glendrow-scroll-'));
// The check-in's screen opens a camera: a fake one, whose picture the script's code replaces.
const cameras = game ? ['--use-fake-device-for-media-stream', '--use-fake-ui-for-media-stream'] : [];
const browser = await puppeteer.launch({
  executablePath: process.env.CHROMIUM || '/usr/bin/chromium', headless: true,
  args: chromiumArguments().concat(cameras), userDataDir: profile,
});
let status = 0;
try {
  const page = await newPage(browser);
  if (game) {  // at the object the script checks in at (Marcinkonių pušynai)
    await browser.defaultBrowserContext().overridePermissions(pageBase, ['geolocation']);
    await page.setGeolocation({ latitude: 54.06, longitude: 24.4, accuracy: 5 });
  }
  await page.goto(pageUrl);
  await page.waitForFunction('window.FS && FS.analyzePath("/scroll-ready.png").exists',
    { timeout: 600000, polling: 500 });
  report('glendrow', await dragFrames(page));
  await page.close();
  const serve = new URL('../serve.mjs', import.meta.url).pathname;
  const folder = new URL('scroll-yardstick/', import.meta.url).pathname;
  servers.push(await startServer(process.execPath, [serve, folder, servers[0].url, String(Number(pagePort) + 1)]));
  const yardstick = await newPage(browser);
  await yardstick.goto(servers.at(-1).url + (game ? '?pan=1' : '?rows=' + rows));
  await yardstick.waitForFunction('window.yardstickReady === true');
  const what = game ? 'a picture twice its width panned' : `${rows} rows dragged`;
  report(`yardstick (a bare page: ${what} in a 2D canvas)`, await dragFrames(yardstick));
} catch (error) {
  console.error('scroll-figures: ' + error.message);
  status = 1;
} finally {
  await browser.close();
  for (const server of servers) await stopServer(server);
  fs.rmSync(profile, { recursive: true, force: true });
}
process.exit(status);
