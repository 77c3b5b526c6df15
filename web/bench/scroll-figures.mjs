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
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import puppeteer from 'puppeteer-core';

import { chromiumArguments, startPageAndContent, startServer, stopServer } from '../test/page-servers.mjs';

const [site, content, contentServer, pagePort] = process.argv.slice(2);
if (!pagePort) {
  console.error('usage: node scroll-figures.mjs SITE CONTENT CONTENT_SERVER PAGE_PORT');
  process.exit(2);
}
const pageUrl = `http://127.0.0.1:${pagePort}/?script=scroll.txt`;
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
  const x = box.x + box.width / 2;
  const low = box.y + box.height * 0.8;
  const high = box.y + box.height * 0.3;
  await page.evaluate(function () { window.glendrowFrames.on = true; });
  for (let i = 0; i < drags; ++i) {
    const [from, to] = i % 2 === 0 ? [low, high] : [high, low];
    await page.mouse.move(x, from);
    await page.mouse.down();
    await page.mouse.move(x, to, { steps: 30 });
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
  console.log(`${name}: list scrolling, ${drags} drags, ${frames.work.length} frames`);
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
const browser = await puppeteer.launch({
  executablePath: process.env.CHROMIUM || '/usr/bin/chromium', headless: true, args: chromiumArguments(),
  userDataDir: profile,
});
let status = 0;
try {
  const page = await newPage(browser);
  await page.goto(pageUrl);
  await page.waitForFunction('window.FS && FS.analyzePath("/scroll-ready.png").exists',
    { timeout: 600000, polling: 500 });
  report('glendrow', await dragFrames(page));
  await page.close();

  const serve = new URL('../serve.mjs', import.meta.url).pathname;
  const folder = new URL('scroll-yardstick/', import.meta.url).pathname;
  servers.push(await startServer(process.execPath, [serve, folder, servers[0].url, String(Number(pagePort) + 1)]));
  const yardstick = await newPage(browser);
  await yardstick.goto(servers.at(-1).url + '?rows=' + rows);
  await yardstick.waitForFunction('window.yardstickReady === true');
  report(`yardstick (a bare page: ${rows} rows dragged in a 2D canvas)`, await dragFrames(yardstick));
} catch (error) {
  console.error('scroll-figures: ' + error.message);
  status = 1;
} finally {
  await browser.close();
  for (const server of servers) await stopServer(server);
  fs.rmSync(profile, { recursive: true, force: true });
}
process.exit(status);
