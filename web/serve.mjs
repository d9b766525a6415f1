// A small static server for the game's site: `node serve.mjs SITE_DIR [PORT] [--log]`. Without a port it
// takes a free one. Prints the address on its first line once it listens, then serves until stopped;
// with --log, one line a request after it: "METHOD ADDRESS STATUS BODY_BYTES".
//
// A file built with a precompressed copy beside it (NAME.br, NAME.gz) is sent as that copy to a browser
// that takes its encoding. Every answer carries an ETag (of what is sent) and Last-Modified and must be asked again
// (no-cache): the browser keeps a copy and a repeated question about an unchanged file is answered
// with 304 and no body; the service worker keeps the offline copy.
import { createHash } from 'node:crypto';
import { createServer } from 'node:http';
import { readFile, stat } from 'node:fs/promises';
import { extname, join, normalize, resolve, sep } from 'node:path';

const TYPES = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8', '.mjs': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm', '.data': 'application/octet-stream', '.json': 'application/json',
  '.webmanifest': 'application/manifest+json', '.png': 'image/png', '.ttf': 'font/ttf',
};
/// The precompressed copies looked for, the better first.
const ENCODINGS = [['br', '.br'], ['gzip', '.gz']];

const args = process.argv.slice(2);
const log = args.includes('--log');
const [dir, portArg] = args.filter((a) => a !== '--log');
const root = resolve(dir || '.');
const port = Number(portArg || 0);

/// The file a request's address names, or null when the address is not one (a broken escape).
function requestedPath(url) {
  try {
    const path = decodeURIComponent(new URL(url, 'http://localhost').pathname);
    return path.endsWith('/') ? path + 'index.html' : path;
  } catch {
    return null;
  }
}

/// The encodings an Accept-Encoding header takes (those not refused with q=0).
function accepted(header) {
  return new Set(String(header || '').split(',').map((part) => part.trim().split(';')).filter(([, q]) => !/^q=0(\.0*)?$/.test(q?.trim() ?? ''))
    .map(([name]) => name.toLowerCase()));
}

/// What to send for `file`: the best precompressed copy the browser takes, else the file itself.
async function variant(file, acceptEncoding) {
  const original = await stat(file);
  if (!original.isFile()) throw new Error('not a file');
  const takes = accepted(acceptEncoding);
  for (const [encoding, suffix] of ENCODINGS) {
    if (!takes.has(encoding)) continue;
    const copy = await stat(file + suffix).catch(() => null);
    if (copy?.isFile() && copy.mtimeMs >= original.mtimeMs) return { path: file + suffix, info: copy, encoding, modified: original.mtime };
  }
  return { path: file, info: original, encoding: null, modified: original.mtime };
}

/// Whether the browser's copy (named by its If-None-Match or If-Modified-Since) is still this one.
function fresh(request, etag, modified) {
  const match = request.headers['if-none-match'];
  if (match !== undefined) return match.split(',').some((tag) => tag.trim() === etag || tag.trim() === '*');
  const since = Date.parse(request.headers['if-modified-since'] ?? '');
  return !Number.isNaN(since) && Math.floor(modified.getTime() / 1000) * 1000 <= since;
}

/// The ETag of a file's content, made once for each version of the file (its size and time).
const tags = new Map();
function contentTag(path, info, body) {
  const key = `${info.size}:${info.mtimeMs}`;
  const known = tags.get(path);
  if (known?.key === key) return known.tag;
  const tag = `"${createHash('sha256').update(body).digest('base64url').slice(0, 22)}"`;
  tags.set(path, { key, tag });
  return tag;
}

function answer(request, response, status, headers, body) {
  const sent = request.method === 'HEAD' || status === 304 ? undefined : body;
  response.writeHead(status, headers).end(sent);
  if (log) console.log(`${request.method} ${request.url} ${status} ${sent ? sent.length : 0}`);
}

const server = createServer(async (request, response) => {
  const path = requestedPath(request.url);
  if (path === null) return answer(request, response, 400, { 'Content-Type': 'text/plain' }, 'bad address\n');
  const file = normalize(join(root, path));
  if (file !== root && !file.startsWith(root + sep)) return answer(request, response, 403, {});
  let sent;
  try {
    sent = await variant(file, request.headers['accept-encoding']);
  } catch {
    return answer(request, response, 404, { 'Content-Type': 'text/plain' }, 'not found\n');
  }
  let body;
  try {
    body = await readFile(sent.path);
  } catch {
    return answer(request, response, 404, { 'Content-Type': 'text/plain' }, 'not found\n');
  }
  const etag = contentTag(sent.path, sent.info, body);
  // A name under a build's version (NAME?v=VERSION) never changes: the browser keeps it without asking.
  const versioned = new URL(request.url, 'http://localhost').searchParams.has('v');
  const headers = { 'Content-Type': TYPES[extname(file)] || 'application/octet-stream',
                    'Cache-Control': versioned ? 'public, max-age=31536000, immutable' : 'no-cache',
                    ETag: etag, 'Last-Modified': sent.modified.toUTCString(), Vary: 'Accept-Encoding' };
  if (sent.encoding) headers['Content-Encoding'] = sent.encoding;
  answer(request, response, fresh(request, etag, sent.modified) ? 304 : 200, headers, body);
});

server.listen(port, '127.0.0.1', () => {
  console.log(`http://localhost:${server.address().port}/`);
});
for (const signal of ['SIGINT', 'SIGTERM']) process.on(signal, () => {
  server.closeAllConnections();
  server.close(() => process.exit(0));
});
