// The site's small server answers every request, whatever its address, and keeps serving after a bad
// one: a broken escape is a bad request, a way out of the site is forbidden, a missing file not found.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import { request } from 'node:http';
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';

const root = join(dirname(fileURLToPath(import.meta.url)), '..', '..');
let site, server, base;

before(async () => {
  site = mkdtempSync(join(tmpdir(), 'spellrace-serve-'));
  writeFileSync(join(site, 'index.html'), '<!doctype html>page');
  server = spawn(process.execPath, [join(root, 'web', 'serve.mjs'), site], { stdio: ['ignore', 'pipe', 'inherit'] });
  base = await new Promise((resolve) => server.stdout.once('data', (line) => resolve(new URL(line.toString().trim()))));
});

after(() => {
  server.kill();
  rmSync(site, { recursive: true, force: true });
});

/// The status of a GET of `path` sent as it stands, escapes and all.
function status(path) {
  return new Promise((resolve, reject) => {
    request({ host: '127.0.0.1', port: base.port, path }, (response) => {
      response.resume();
      resolve(response.statusCode);
    }).on('error', reject).end();
  });
}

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
