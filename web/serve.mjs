// A small static server for the game's site: `node serve.mjs SITE_DIR [PORT]`. Without a port it takes
// a free one. Prints the address on its first line once it listens, then serves until stopped.
import { createServer } from 'node:http';
import { readFile } from 'node:fs/promises';
import { extname, join, normalize, resolve, sep } from 'node:path';

const TYPES = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8', '.mjs': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm', '.data': 'application/octet-stream', '.json': 'application/json',
  '.webmanifest': 'application/manifest+json', '.png': 'image/png', '.ttf': 'font/ttf',
};

const root = resolve(process.argv[2] || '.');
const port = Number(process.argv[3] || 0);

/// The file a request's address names, or null when the address is not one (a broken escape).
function requestedPath(url) {
  try {
    const path = decodeURIComponent(new URL(url, 'http://localhost').pathname);
    return path.endsWith('/') ? path + 'index.html' : path;
  } catch {
    return null;
  }
}

const server = createServer(async (request, response) => {
  const path = requestedPath(request.url);
  if (path === null) {
    response.writeHead(400, { 'Content-Type': 'text/plain' }).end('bad address\n');
    return;
  }
  const file = normalize(join(root, path));
  if (file !== root && !file.startsWith(root + sep)) {
    response.writeHead(403).end();
    return;
  }
  try {
    const body = await readFile(file);
    // Always asked again: the service worker keeps the offline copy, the browser's cache need not.
    response.writeHead(200, { 'Content-Type': TYPES[extname(file)] || 'application/octet-stream', 'Cache-Control': 'no-cache' });
    response.end(request.method === 'HEAD' ? undefined : body);
  } catch {
    response.writeHead(404, { 'Content-Type': 'text/plain' }).end('not found\n');
  }
});

server.listen(port, '127.0.0.1', () => {
  console.log(`http://localhost:${server.address().port}/`);
});
for (const signal of ['SIGINT', 'SIGTERM']) process.on(signal, () => {
  server.closeAllConnections();
  server.close(() => process.exit(0));
});
