// The site's small server answers every request, whatever its address, and keeps serving after a bad
// one: a broken escape is a bad request, a way out of the site is forbidden, a missing file not found.
// It sends a file's precompressed copy to a browser that takes its encoding, and answers a browser
// whose copy is still the file's with 304 and no body.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import { request } from 'node:http';
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { brotliDecompressSync, brotliCompressSync, gunzipSync, gzipSync } from 'node:zlib';
import { tmpdir } from 'node:os';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';

const root = join(dirname(fileURLToPath(import.meta.url)), '..', '..');
const kGame = Buffer.from('console.log("the game");\n'.repeat(50));
let site, server, base;

before(async () => {
  site = mkdtempSync(join(tmpdir(), 'spellrace-serve-'));
  writeFileSync(join(site, 'index.html'), '<!doctype html>page');
  writeFileSync(join(site, 'game.js'), kGame);
  writeFileSync(join(site, 'game.js.gz'), gzipSync(kGame));
  writeFileSync(join(site, 'game.js.br'), brotliCompressSync(kGame));
  server = spawn(process.execPath, [join(root, 'web', 'serve.mjs'), site], { stdio: ['ignore', 'pipe', 'inherit'] });
  base = await new Promise((resolve) => server.stdout.once('data', (line) => resolve(new URL(line.toString().trim()))));
});

after(() => {
  server.kill();
  rmSync(site, { recursive: true, force: true });
});

/// A GET of `path` sent as it stands, escapes and all: { status, headers, body }.
function get(path, headers = {}) {
  return new Promise((resolve, reject) => {
    request({ host: '127.0.0.1', port: base.port, path, headers }, (response) => {
      const chunks = [];
      response.on('data', (c) => chunks.push(c));
      response.on('end', () => resolve({ status: response.statusCode, headers: response.headers, body: Buffer.concat(chunks) }));
    }).on('error', reject).end();
  });
}

const status = async (path) => (await get(path)).status;

test('every address gets an answer and the server goes on serving', async () => {
  const cases = [
    { path: '/%E0%A4%A', status: 400 },  // an escape cut short
    { path: '/%E0%A4%A/', status: 400 },
    { path: '/%ZZ', status: 400 },
    { path: '/%C0%AF', status: 400 },  // not UTF-8
    { path: '/%2e%2e/%2e%2e/etc/passwd', status: 404 },  // the URL parser folds the dots away: still inside
    { path: '/..%2f..%2fetc%2fpasswd', status: 403 },
    { path: '/missing.js', status: 404 },
    { path: '/', status: 200 },
    { path: '/index.html?level=3', status: 200 },
  ];
  for (const c of cases) {
    assert.equal(await status(c.path), c.status, c.path);
    assert.equal(await status('/'), 200, `the server stopped serving after ${c.path}`);
  }
});

test('a precompressed copy goes to a browser that takes its encoding, the file itself to one that takes none', async () => {
  const cases = [
    { accept: 'gzip, deflate, br', encoding: 'br', unpack: brotliDecompressSync },
    { accept: 'gzip', encoding: 'gzip', unpack: gunzipSync },
    { accept: 'br;q=0, gzip', encoding: 'gzip', unpack: gunzipSync },
    { accept: undefined, encoding: undefined, unpack: (b) => b },
    { accept: 'identity', encoding: undefined, unpack: (b) => b },
  ];
  for (const c of cases) {
    const answer = await get('/game.js', c.accept ? { 'Accept-Encoding': c.accept } : {});
    assert.equal(answer.status, 200, String(c.accept));
    assert.equal(answer.headers['content-encoding'], c.encoding, String(c.accept));
    assert.equal(answer.headers['content-type'], 'text/javascript; charset=utf-8');
    assert.ok(c.unpack(answer.body).equals(kGame), `${c.accept}: not the file`);
    assert.match(answer.headers.vary ?? '', /Accept-Encoding/);
  }
});

test('a browser whose copy is the file\'s gets 304 and no body; a changed file is sent again', async () => {
  const first = await get('/game.js', { 'Accept-Encoding': 'gzip' });
  const { etag, 'last-modified': modified } = first.headers;
  assert.ok(etag && modified, 'no ETag or Last-Modified');
  const cases = [
    { headers: { 'If-None-Match': etag }, status: 304 },
    { headers: { 'If-None-Match': `"other", ${etag}` }, status: 304 },
    { headers: { 'If-None-Match': '"other"' }, status: 200 },
    { headers: { 'If-Modified-Since': modified }, status: 304 },
    { headers: { 'If-Modified-Since': new Date(Date.parse(modified) - 60000).toUTCString() }, status: 200 },
    // The tag names what was sent: the brotli copy is another answer than the gzip one.
    { headers: { 'If-None-Match': etag, 'Accept-Encoding': 'br' }, status: 200 },
  ];
  for (const c of cases) {
    const answer = await get('/game.js', { 'Accept-Encoding': 'gzip', ...c.headers });
    assert.equal(answer.status, c.status, JSON.stringify(c.headers));
    if (c.status === 304) assert.equal(answer.body.length, 0, 'a 304 with a body');
  }
  // Changed content (the same length, written within the same second) has another tag.
  writeFileSync(join(site, 'game.js'), Buffer.from(kGame.toString().replace('the game', 'THE GAME')));
  rmSync(join(site, 'game.js.gz'));
  rmSync(join(site, 'game.js.br'));
  const changed = await get('/game.js', { 'If-None-Match': etag, 'Accept-Encoding': 'gzip' });
  assert.equal(changed.status, 200);
  assert.notEqual(changed.headers.etag, etag);
});

test('a name under a build\'s version is kept by the browser without asking, any other is asked again', async () => {
  assert.match((await get('/game.js?v=0123abcd')).headers['cache-control'], /immutable/);
  assert.equal((await get('/game.js')).headers['cache-control'], 'no-cache');
});
