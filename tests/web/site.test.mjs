// The built site as a phone downloads and installs it: the page keeps every file it needs offline;
// each file worth it has a gzip and a brotli copy that holds it exactly; the manifest's icons are
// there at the sizes it says; and a first visit, the service worker's fetches included, downloads
// at most 312 KB gzipped: where the page stands, 9.5 KB over its 300 KB goal (docs/PERFORMANCE.md),
// held there so that it grows no further while that is won back.
//
// SPELLRACE_SITE names the built site (build-web/site).
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync, readdirSync } from 'node:fs';
import { join } from 'node:path';
import { brotliDecompressSync, gunzipSync } from 'node:zlib';
import { firstVisit } from './support/download.mjs';
import { site } from './support/site.mjs';

const kBudgetBytes = 312 * 1000;

const page = readFileSync(join(site, 'index.html'), 'utf8');
const offline = JSON.parse(page.match(/const kOffline = (\{.*\});/)[1].replace(/(\w+):/g, '"$1":'));
const version = page.match(/build: '([0-9a-f]{16})'/)?.[1];
const compressed = /\.(gz|br)$/;

test('the offline copy holds every file of the site', () => {
  assert.ok(version, 'the page has no version');
  const files = readdirSync(site).filter((name) => name !== 'sw.js' && !compressed.test(name)).sort();
  const kept = [...offline.program, ...offline.page].map((url) => (url === './' ? 'index.html' : url)).sort();
  assert.deepEqual(kept, files);
});

test('each precompressed copy holds its file exactly, and every text or program file has both', () => {
  const names = readdirSync(site);
  for (const name of names.filter((n) => !compressed.test(n) && !n.endsWith('.png'))) {
    const data = readFileSync(join(site, name));
    for (const [suffix, unpack] of [['.gz', gunzipSync], ['.br', brotliDecompressSync]]) {
      assert.ok(names.includes(name + suffix), `no ${name + suffix}`);
      assert.ok(unpack(readFileSync(join(site, name + suffix))).equals(data), `${name + suffix} is not ${name}`);
    }
  }
});

test('the manifest\'s icons are PNG files of the sizes it gives', () => {
  const manifest = JSON.parse(readFileSync(join(site, 'manifest.webmanifest'), 'utf8'));
  assert.ok(manifest.icons.some((i) => i.sizes === '512x512' && i.purpose === 'maskable'), 'no maskable icon');
  for (const icon of manifest.icons) {
    const png = readFileSync(join(site, icon.src));
    assert.equal(png.subarray(1, 4).toString(), 'PNG', icon.src);
    assert.equal(`${png.readUInt32BE(16)}x${png.readUInt32BE(20)}`, icon.sizes, icon.src);
  }
});

test('a first visit downloads every file of the site, at most 312 KB gzipped in all', async () => {
  const visit = await firstVisit();
  const files = readdirSync(site).filter((name) => !compressed.test(name)).sort();
  assert.deepEqual(visit.files.map((f) => f.name), files);
  assert.ok(visit.gzip <= kBudgetBytes, `${visit.gzip} bytes gzipped: ${visit.files.map((f) => `${f.name} ${f.gzip}`).join(', ')}`);
});
