// Figures of the page in headless chromium: node page-figures.mjs SITE CONTENT CONTENT_SERVER PAGE_PORT [RUNS]
// - first draw: milliseconds from the navigation's start to the first WebGL draw call, on an empty
//   browser profile and again on the second visit (the service worker's cache);
// - still screen: WebGL draw calls during 5 s once the start screen has stood 10 s untouched.
// Every draw call of the page is counted by wrapping the WebGL draw functions before the page runs.
// RUNS (default 1) repeats both visits, each time on a new empty profile, and adds the medians: on
// a busy machine one run says little.
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import puppeteer from 'puppeteer-core';

import { chromiumArguments, startPageAndContent, stopServer } from '../test/page-servers.mjs';

const [site, content, contentServer, pagePort, runsGiven] = process.argv.slice(2);
const runs = Number(runsGiven || 1);
if (!pagePort) {
  console.error('usage: node page-figures.mjs SITE CONTENT CONTENT_SERVER PAGE_PORT');
  process.exit(2);
}
const pageUrl = `http://127.0.0.1:${pagePort}/`;

function countDraws() {
  window.glendrowDraws = { count: 0, first: undefined };
  for (const type of [window.WebGLRenderingContext, window.WebGL2RenderingContext]) {
    for (const name of ['drawArrays', 'drawElements']) {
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

async function visit(browser, name) {
  const page = await browser.newPage();
  await page.setViewport({ width: 540, height: 960 });
  await page.evaluateOnNewDocument(countDraws);
  await page.goto(pageUrl);
  await page.waitForFunction('window.glendrowDraws.first !== undefined', { timeout: 60000, polling: 'raf' });
  const first = await page.evaluate('window.glendrowDraws.first');
  await pause(10000);
  const before = await page.evaluate('window.glendrowDraws.count');
  await pause(5000);
  const still = (await page.evaluate('window.glendrowDraws.count')) - before;
  console.log(`${name}: first draw ${first.toFixed(0)} ms after navigation; still screen: ${still} draw calls in 5 s`);
  await page.close();
  return first;
}

function median(values) {
  const sorted = values.slice().sort(function (a, b) { return a - b; });
  const middle = Math.floor(sorted.length / 2);
  return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
}

async function twoVisits(empty, second) {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'glendrow-figures-'));
  const browser = await puppeteer.launch({
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium', headless: true, args: chromiumArguments(),
    userDataDir: profile,
  });
  try {
    empty.push(await visit(browser, 'empty browser cache'));
    second.push(await visit(browser, 'second visit'));
  } finally {
    await browser.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
}

const servers = await startPageAndContent(site, content, contentServer, pagePort);
const empty = [];
const second = [];
try {
  for (let run = 0; run < runs; ++run) await twoVisits(empty, second);
  if (runs > 1)
    console.log(`median of ${runs}: first draw ${median(empty).toFixed(0)} ms (empty browser cache), ` +
      `${median(second).toFixed(0)} ms (second visit)`);
} finally {
  for (const server of servers) await stopServer(server);
}
