// Serves the staged page and, from the same origin, the content server's feeds and media, so the
// browser needs no cross-origin permission: node serve.mjs SITE CONTENT_URL [PORT] (0: any free
// port). Loopback only. Prints the page's address as its first line.
import http from 'node:http';
import fs from 'node:fs';
import path from 'node:path';

const [siteArgument, contentUrl, portText = '0'] = process.argv.slice(2);
const site = siteArgument && path.resolve(siteArgument);
if (!siteArgument || !contentUrl) {
  console.error('usage: node serve.mjs SITE CONTENT_URL [PORT]');
  process.exit(2);
}
const content = new URL(contentUrl);
const types = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.mjs': 'text/javascript',
  '.wasm': 'application/wasm', '.data': 'application/octet-stream', '.png': 'image/png',
  '.json': 'application/json', '.webmanifest': 'application/manifest+json', '.script': 'text/plain',
};
// What the content server answers; everything else is the page's own.
const contentPaths = ['/api/', '/storage/', '/admin/'];

function proxy(request, response) {
  const upstream = http.request({
    host: content.hostname, port: content.port, path: request.url, method: request.method,
    headers: { ...request.headers, host: content.host },
  }, function (answer) {
    response.writeHead(answer.statusCode, answer.statusMessage, answer.headers);
    answer.pipe(response);
  });
  upstream.on('error', function () {
    if (!response.headersSent) response.writeHead(502);
    response.end();
  });
  request.pipe(upstream);
}

function serveFile(request, response) {
  const wanted = decodeURIComponent(new URL(request.url, 'http://page').pathname);
  const file = path.join(site, path.normalize(wanted === '/' ? '/index.html' : wanted));
  if (!file.startsWith(site + path.sep)) {
    response.writeHead(403).end();
    return;
  }
  fs.stat(file, function (error, stat) {
    if (error || !stat.isFile()) {
      response.writeHead(404).end();
      return;
    }
    response.writeHead(200, {
      'Content-Type': types[path.extname(file)] || 'application/octet-stream',
      'Content-Length': stat.size,
      // The service worker decides what is cached; the browser asks again every time.
      'Cache-Control': 'no-cache',
    });
    fs.createReadStream(file).pipe(response);
  });
}

const server = http.createServer(function (request, response) {
  if (contentPaths.some(function (p) { return request.url.startsWith(p); })) proxy(request, response);
  else serveFile(request, response);
});
server.listen(Number(portText), '127.0.0.1', function () {
  console.log('http://127.0.0.1:' + server.address().port + '/');
});
for (const signal of ['SIGINT', 'SIGTERM']) process.on(signal, function () { server.close(); process.exit(0); });
