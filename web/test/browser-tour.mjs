// The whole-visit tour in a real browser: Debian's chromium, headless, driven by puppeteer-core.
//   node browser-tour.mjs SITE CONTENT CONTENT_SERVER PAGE_PORT CAMERA.y4m OUT_FOLDER
// It serves the staged page (SITE) and the content folder (CONTENT, through the CONTENT_SERVER
// program) from one origin on loopback, http://127.0.0.1:PAGE_PORT/.
// Visit 1 (an empty browser profile): the page plays tour.txt, which downloads the content, reaches
// an object at the position given through the DevTools protocol, checks in with the QR code on the
// poster in front of Chromium's fake camera, plays the mini game, takes a photo and opens the
// gallery. The asset files the page fetches after its first frame (the mini game's art) are held
// back until the app says that the mini game waits for them, so the check-in's tap comes before
// the art and the game must still open with it. Visit 2: once the service worker controls the
// page, both servers are stopped and the browser set offline, and the page is loaded again; the
// service worker starts the app, which plays tour-offline.txt on its IndexedDB data (the object is
// still visited) and fetches the late asset files from the worker's cache.
// Each step's screenshot (the app's own) lands in OUT_FOLDER, with the page's console log. The
// exit status is the first failing visit's exit code (a failed script step names itself in the log).
import fs from 'node:fs';
import path from 'node:path';
import puppeteer from 'puppeteer-core';

import { chromiumArguments, startPageAndContent, stopServer } from './page-servers.mjs';

const [site, content, contentServer, pagePort, cameraFile, outFolder] = process.argv.slice(2);
if (!outFolder) {
  console.error('usage: node browser-tour.mjs SITE CONTENT CONTENT_SERVER PAGE_PORT CAMERA.y4m OUT_FOLDER');
  process.exit(2);
}
const pageUrl = `http://127.0.0.1:${pagePort}/`;
// The object of the tour's visit (Marcinkonių pušynai), where the browser says the visitor is.
const objectPosition = { latitude: 54.06, longitude: 24.4, accuracy: 5 };
// Minutes a visit may take on a loaded 2-core machine before it counts as hung.
const visitMinutes = 10;

fs.mkdirSync(outFolder, { recursive: true });
const log = fs.createWriteStream(path.join(outFolder, 'browser.log'));
const args = chromiumArguments().concat(['--use-fake-device-for-media-stream', '--use-fake-ui-for-media-stream',
  '--use-file-for-fake-video-capture=' + path.resolve(cameraFile)]);
const browser = await puppeteer.launch({
  executablePath: process.env.CHROMIUM || '/usr/bin/chromium', headless: true, args: args,
  userDataDir: fs.mkdtempSync(path.join(outFolder, 'profile-')),
});

async function visit(page, script, name) {
  await page.goto(new URL('?script=' + script + '&seed=5', pageUrl).href);
  const code = await page.waitForFunction('window.glendrowExitCode !== undefined',
    { timeout: visitMinutes * 60000, polling: 500 })
    .then(function () { return page.evaluate('window.glendrowExitCode'); });
  // The app's screenshots, from the page's file system.
  const shots = await page.evaluate(function () {
    return FS.readdir('/').filter(function (f) { return f.endsWith('.png'); }).map(function (f) {
      return [f, Array.from(FS.readFile('/' + f))];
    });
  });
  for (const [file, bytes] of shots) fs.writeFileSync(path.join(outFolder, file), Buffer.from(bytes));
  log.write(`${name}: exit ${code}, ${shots.length} screenshots\n`);
  console.log(`browser-tour: ${name}: exit ${code}, ${shots.length} screenshots`);
  return code;
}

// Holds every request for the page's assets/ until the page's log says a scene waits for its
// files, then lets them through; `holding` stays true if that never came.
async function holdLateAssets(page) {
  const state = { holding: true, held: [] };
  await page.setRequestInterception(true);
  page.on('request', function (request) {
    if (state.holding && new URL(request.url()).pathname.startsWith('/assets/')) state.held.push(request);
    else request.continue().catch(function () {});  // refused once interception has ended: nothing held
  });
  page.on('console', function (message) {
    if (!state.holding || !message.text().includes('waits for its files')) return;
    state.holding = false;
    log.write(`browser-tour: ${state.held.length} asset requests held until then\n`);
    for (const request of state.held.splice(0)) request.continue().catch(function () {});
    page.setRequestInterception(false).catch(function () {});
  });
  return state;
}

// Every file late-assets.txt lists is in the page's file system (the program fetched it).
function lateAssetsArrived(page) {
  return page.waitForFunction(function () {
    const list = new TextDecoder().decode(FS.readFile('/assets/late-assets.txt')).split('\n');
    return list.every(function (name) { return !name || FS.analyzePath('/assets/' + name).exists; });
  }, { timeout: 60000, polling: 500 }).then(function () { return true; }, function () { return false; });
}

let status = 0;
const servers = [];
try {
  servers.push(...await startPageAndContent(site, content, contentServer, pagePort));
  const page = await browser.newPage();
  page.on('console', function (m) { log.write(m.text() + '\n'); });
  page.on('pageerror', function (e) { log.write('page error: ' + e.message + '\n'); });
  await page.setViewport({ width: 540, height: 960 });
  const origin = new URL(pageUrl).origin;
  await browser.defaultBrowserContext().overridePermissions(origin, ['geolocation']);
  const devtools = await page.createCDPSession();
  await devtools.send('Emulation.setGeolocationOverride', objectPosition);

  const lateAssets = await holdLateAssets(page);
  status = await visit(page, 'tour.txt', 'visit 1');
  if (status === 0 && lateAssets.holding) {
    console.error('browser-tour: the mini game opened without waiting for its art');
    status = 1;
  }
  if (status === 0) {
    // The service worker is registered once the page has all its files; offline, it starts it.
    await page.waitForFunction('navigator.serviceWorker.controller !== null', { timeout: 60000, polling: 500 });
    // The offline script is one of the page's files as well, once fetched (the worker keeps it).
    await page.evaluate(function () { return fetch('tour-offline.txt').then(function (r) { return r.text(); }); });
    for (const server of servers.splice(0)) await stopServer(server);
    await devtools.send('Network.enable');
    await devtools.send('Network.emulateNetworkConditions',
      { offline: true, latency: 0, downloadThroughput: -1, uploadThroughput: -1 });
    // The page's own files come from the service worker's cache; the script too.
    status = await visit(page, 'tour-offline.txt', 'visit 2 (offline)');
    if (status === 0 && !(await lateAssetsArrived(page))) {
      console.error('browser-tour: offline, the asset files fetched after the first frame did not arrive');
      status = 1;
    }
  }
} catch (error) {
  console.error('browser-tour: ' + error.message);
  status = 1;
} finally {
  for (const server of servers) await stopServer(server);
  await browser.close();
  log.end();
}
process.exit(status);
