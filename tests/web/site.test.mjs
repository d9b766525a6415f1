// The built site as a phone downloads and installs it: the service worker keeps every file the page
// needs, the manifest's icons are there at the sizes it says, and the whole download fits in 1 MB
// gzipped.
//
// SPELLRACE_SITE names the built site (build-web/site).
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync, readdirSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { gzipSync } from 'node:zlib';

const root = join(dirname(fileURLToPath(import.meta.url)), '..', '..');
const site = process.env.SPELLRACE_SITE || join(root, 'build-web', 'site');
const kBudgetBytes = 1024 * 1024;

const worker = readFileSync(join(site, 'sw.js'), 'utf8');
const cached = JSON.parse(worker.match(/const FILES = (\[.*\]);/)[1]);

test('the offline copy holds every file of the site', () => {
  const files = readdirSync(site).filter((name) => name !== 'sw.js').sort();
  assert.deepEqual(cached.filter((name) => name !== './').sort(), files);
  assert.ok(cached.includes('./'), 'the page at the site\'s root is not kept');
  assert.match(worker, /const VERSION = '[0-9a-f]{16}';/);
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

test('the whole download is at most 1 MB gzipped', () => {
  const total = cached.filter((name) => name !== './').reduce((sum, name) => sum + gzipSync(readFileSync(join(site, name)), { level: 9 }).length, 0);
  assert.ok(total <= kBudgetBytes, `${total} bytes gzipped`);
});
