// The servers and browser flags the page's browser runs share (web/test, web/bench).
import { spawn } from 'node:child_process';
import readline from 'node:readline';

// Starts a server and resolves with it and its address, once it printed that (its first line).
export function startServer(command, args) {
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

export function stopServer(server) {
  const child = server.child;
  return new Promise(function (resolve) {
    if (child.exitCode !== null) return resolve();
    child.removeAllListeners('exit');
    child.on('exit', function () { resolve(); });
    child.kill('SIGTERM');
  });
}

// The content server on a free port and the page with that content from one origin on pagePort.
export async function startPageAndContent(site, content, contentServer, pagePort) {
  const contentServerRun = await startServer(contentServer, ['--root', content, '--host', '127.0.0.1', '--port', '0']);
  const serve = new URL('../serve.mjs', import.meta.url).pathname;
  const page = await startServer(process.execPath, [serve, site, contentServerRun.url, String(pagePort)]);
  return [contentServerRun, page];
}

// Headless chromium drawing WebGL in software, as on a machine without a GPU.
export function chromiumArguments() {
  const args = ['--autoplay-policy=no-user-gesture-required', '--use-gl=angle', '--use-angle=swiftshader',
    '--enable-unsafe-swiftshader', '--window-size=540,960'];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');  // root cannot sandbox
  return args;
}
