// The whole-visit tour in a real browser: Debian's chromium, headless, driven by puppeteer-core.
//   node browser-tour.mjs SITE CONTENT CONTENT_SERVER PAGE_PORT CAMERA.y4m OUT_FOLDER
// It serves the staged page (SITE) and the content folder (CONTENT, through the CONTENT_SERVER
// program) from one origin on loopback, http://127.0.0.1:PAGE_PORT/.
// Visit 1 (an empty browser profile): the page plays tour.txt, which downloads the content, reaches
// an object at the position given through the DevTools protocol, checks in with the QR code on the
// poster in front of Chromium's fake camera, plays the mini game, takes a photo and opens the
// gallery. Visit 2: both servers are stopped and the browser set offline, and the page is loaded
// again; the service worker starts the app, which plays tour-offline.txt on its IndexedDB data:
// the object is still visited.
// Each step's screenshot (the app's own) lands in OUT_FOLDER, with the page's console log. The
// exit status is the first failing visit's exit code (a failed script step names itself in the log).
import fs from 'node:fs';
import path from 'node:path';
import { spawn } from 'node:child_process';
import readline from 'node:readline';
import puppeteer from 'puppeteer-core';

// Starts a server and resolves with it and its address, once it printed that (its first line).
function startServer(command, args) {
  return new Promise(function (resolve, reject) {
    const child = spawn(command, args, { stdio: ['ignore', 'pipe', 'inherit'] });
    child.on('error', reject);
    child.on('exit', function (code) { reject(new Error(command + ' ended (' + code + ') before serving')); });
    readline.createInterface({ input: child.stdout }).once('line', function (line) {
      if (line.startsWith('http')) resolve({ child: child, url: line.trim() });
      else reject(new Error(command + ': ' + line));
    });
  });
}

function stopServer(server) {
  const child = server.child;
  return new Promise(function (resolve) {
    if (child.exitCode !== null) return resolve();
    child.removeAllListeners('exit');
    child.on('exit', function () { resolve(); });
    child.kill('SIGTERM');
  });
}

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
const args = [
  '--use-fake-device-for-media-stream', '--use-fake-ui-for-media-stream',
  '--use-file-for-fake-video-capture=' + path.resolve(cameraFile),
  '--autoplay-policy=no-user-gesture-required', '--use-gl=angle', '--use-angle=swiftshader',
  '--enable-unsafe-swiftshader', '--window-size=540,960',
];
if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');  // root cannot sandbox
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

let status = 0;
const servers = [];
try {
  servers.push(await startServer(contentServer, ['--root', content, '--host', '127.0.0.1', '--port', '0']));
  const serve = new URL('../serve.mjs', import.meta.url).pathname;
  servers.push(await startServer(process.execPath, [serve, site, servers[0].url, pagePort]));
  const page = await browser.newPage();
  page.on('console', function (m) { log.write(m.text() + '\n'); });
  page.on('pageerror', function (e) { log.write('page error: ' + e.message + '\n'); });
  await page.setViewport({ width: 540, height: 960 });
  const origin = new URL(pageUrl).origin;
  await browser.defaultBrowserContext().overridePermissions(origin, ['geolocation']);
  const devtools = await page.createCDPSession();
  await devtools.send('Emulation.setGeolocationOverride', objectPosition);

  status = await visit(page, 'tour.txt', 'visit 1');
  if (status === 0) {
    // The offline script is one of the page's files as well, once fetched (the worker keeps it).
    await page.evaluate(function () { return fetch('tour-offline.txt').then(function (r) { return r.text(); }); });
    for (const server of servers.splice(0)) await stopServer(server);
    await devtools.send('Network.enable');
    await devtools.send('Network.emulateNetworkConditions',
      { offline: true, latency: 0, downloadThroughput: -1, uploadThroughput: -1 });
    // The page's own files come from the service worker's cache; the script too.
    status = await visit(page, 'tour-offline.txt', 'visit 2 (offline)');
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
