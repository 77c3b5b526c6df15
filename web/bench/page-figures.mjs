// Figures of the page in headless chromium:
//   node page-figures.mjs SITE CONTENT CONTENT_SERVER PAGE_PORT [RUNS] [OTHER_SITE...]
// - first draw: milliseconds from the navigation's start to the first draw call (WebGL, or a
//   picture put into a 2D canvas), on an empty browser profile and again on the second visit (the
//   service worker's cache);
// - still screen: draw calls during 5 s once the start screen has stood 10 s untouched.
// Every draw call of the page is counted by wrapping the WebGL draw functions and the 2D canvas's
// picture calls before the page runs. Beside the app, in the same run and timed the same way, the
// yardsticks: a bare page (web/bench/yardstick) served by the same server that draws one frame,
// once with a WebGL context and once into a 2D canvas (a picture of the canvas's size put into it,
// as the app's software renderer shows a frame), and keeps itself in a service worker's cache for
// its second visit. Each OTHER_SITE (another
// staged site: an earlier build, a variant) is timed the same way too. Each run takes every page in turn (the order
// turns from run to run), each on a new browser with an empty profile; RUNS (default 1) gives the
// medians as well: on a busy machine one run says little.
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import puppeteer from 'puppeteer-core';

import { chromiumArguments, startPageAndContent, startServer, stopServer } from '../test/page-servers.mjs';

const [site, content, contentServer, pagePort, runsGiven, ...otherSites] = process.argv.slice(2);
const runs = Number(runsGiven || 1);
if (!pagePort) {
  console.error('usage: node page-figures.mjs SITE CONTENT CONTENT_SERVER PAGE_PORT [RUNS] [OTHER_SITE...]');
  process.exit(2);
}

function countDraws() {
  window.glendrowDraws = { count: 0, first: undefined };
  const drawing = [[window.WebGLRenderingContext, ['drawArrays', 'drawElements']],
    [window.WebGL2RenderingContext, ['drawArrays', 'drawElements']],
    [window.CanvasRenderingContext2D, ['putImageData', 'drawImage']]];
  for (const [type, names] of drawing) {
    for (const name of names) {
      const original = type.prototype[name];
      type.prototype[name] = function () {
        if (window.glendrowDraws.first === undefined) window.glendrowDraws.first = performance.now();
        window.glendrowDraws.count++;
        return original.apply(this, arguments);
      };
    }
  }
}

const pause = function (ms) { return new Promise(function (resolve) { setTimeout(resolve, ms); }); };

// One visit of `subject`'s page; the app's still screen is watched as well.
async function visit(browser, subject, name) {
  const page = await browser.newPage();
  await page.setViewport({ width: 540, height: 960 });
  await page.evaluateOnNewDocument(countDraws);
  await page.goto(subject.url);
  await page.waitForFunction('window.glendrowDraws.first !== undefined', { timeout: 60000, polling: 'raf' });
  const first = await page.evaluate('window.glendrowDraws.first');
  let still = '';
  if (subject.watchStill) {
    await pause(10000);
    const before = await page.evaluate('window.glendrowDraws.count');
    await pause(5000);
    const calls = (await page.evaluate('window.glendrowDraws.count')) - before;
    still = `; still screen: ${calls} draw calls in 5 s`;
  }
  // The service worker has its files before the second visit.
  await page.waitForFunction('navigator.serviceWorker.controller !== null', { timeout: 60000, polling: 100 });
  console.log(`${subject.name}, ${name}: first draw ${first.toFixed(0)} ms after navigation${still}`);
  await page.close();
  return first;
}

function median(values) {
  const sorted = values.slice().sort(function (a, b) { return a - b; });
  const middle = Math.floor(sorted.length / 2);
  return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
}

async function twoVisits(subject) {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'glendrow-figures-'));
  const browser = await puppeteer.launch({
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium', headless: true, args: chromiumArguments(),
    userDataDir: profile,
  });
  try {
    subject.empty.push(await visit(browser, subject, 'empty browser cache'));
    subject.second.push(await visit(browser, subject, 'second visit'));
  } finally {
    await browser.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
}

const servers = await startPageAndContent(site, content, contentServer, pagePort);
const serve = new URL('../serve.mjs', import.meta.url).pathname;
const subject = function (name, url, watchStill) { return { name, url, watchStill, empty: [], second: [] }; };
const subjects = [subject(`glendrow (${site})`, `http://127.0.0.1:${pagePort}/`, true)];
try {
  const pageServer = function (folder, port) {
    return startServer(process.execPath, [serve, folder, servers[0].url, String(port)]);
  };
  const yardstick = new URL('yardstick/', import.meta.url).pathname;
  servers.push(await pageServer(yardstick, Number(pagePort) + 1));
  subjects.push(subject('yardstick (a bare page: a WebGL context, one frame drawn)', servers.at(-1).url, false));
  servers.push(await pageServer(yardstick, Number(pagePort) + 2));
  subjects.push(subject('yardstick (a bare page: a 2D canvas, one frame put)', servers.at(-1).url + '?draw=2d',
    false));
  for (const [i, other] of otherSites.entries()) {
    servers.push(await pageServer(other, Number(pagePort) + 3 + i));
    subjects.push(subject(`glendrow (${other})`, servers.at(-1).url, false));
  }
  for (let run = 0; run < runs; ++run)
    for (let turn = 0; turn < subjects.length; ++turn) await twoVisits(subjects[(run + turn) % subjects.length]);
  if (runs > 1) {
    console.log(`median of ${runs} runs, first draw after navigation: empty browser cache, second visit`);
    for (const s of subjects)
      console.log(`  ${median(s.empty).toFixed(0).padStart(6)} ms ${median(s.second).toFixed(0).padStart(6)} ms  ${s.name}`);
  }
} finally {
  for (const server of servers) await stopServer(server);
}
