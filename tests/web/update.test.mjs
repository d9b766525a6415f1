// The page loads once and updates cleanly, in each engine: a first visit downloads each of the
// program's files once (the offline copy is kept from what the page has just downloaded); when a
// changed build is put in its place the next load plays the new build, every file of it under the
// new version, and that build's cache is the only one left.
//
// SPELLRACE_SITE names the built site (build-web/site); PYTHON3 the Python that lays out a site
// (default: python3 on PATH).
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { appendFileSync, cpSync, mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { kEngines, kEngineNames, open } from './support/engines.mjs';
import { PageTrace, waitInPage } from './support/play.mjs';
import { root, serve, site } from './support/site.mjs';

const kPhone = { width: 390, height: 844, dpr: 2 };
const versionOf = (dir) => readFileSync(join(dir, 'index.html'), 'utf8').match(/build: '([0-9a-f]+)'/)[1];

/// A copy of the built site with its program changed (a comment at the end), laid out again.
function changedBuild(from, to) {
  cpSync(from, to, { recursive: true });
  appendFileSync(join(to, 'spellrace.js'), '\n// a later build\n');
  execFileSync(process.env.PYTHON3 || 'python3', [join(root, 'web', 'make_site.py'), join(root, 'web', 'page'), to]);
  execFileSync(process.execPath, [join(root, 'web', 'compress.mjs'), to]);
}

/// Resolves once the page's build has been printed: its version.
async function playedBuild(tab) {
  const log = new PageTrace(tab);
  await log.next((l) => l.scene !== undefined, 0, 'a scene to open');
  return log.lines.find((l) => l.startsWith('Spellrace build ')).slice('Spellrace build '.length);
}

/// The names of the caches, once the page is served by the worker and the given build's cache is
/// the only one left.
async function cachesOnceSettled(tab, version) {
  await waitInPage(tab, (v) => Module.offlineReady && caches.keys().then((names) => names.filter((n) => n.startsWith('spellrace-')))
    .then((names) => names.length === 1 && names[0] === 'spellrace-' + v && navigator.serviceWorker.controller !== null), version,
  `the cache of build ${version} alone`);
  return tab.evaluate(() => caches.keys());
}

for (const engine of kEngines) {
  test(`${kEngineNames[engine]}: a first visit downloads each file once, and the next build replaces the last whole`, async () => {
    const scratch = mkdtempSync(join(tmpdir(), 'spellrace-update-'));
    const live = join(scratch, 'live'), next = join(scratch, 'next');
    cpSync(site, live, { recursive: true });
    changedBuild(live, next);
    const [first, second] = [versionOf(live), versionOf(next)];
    assert.notEqual(first, second, 'the changed build has the same version');
    const server = await serve(live);
    const tab = await open(engine, kPhone);
    try {
      await tab.goto(server.url + '?trace=1');
      assert.equal(await playedBuild(tab), first);
      await cachesOnceSettled(tab, first);
      for (const name of ['spellrace.js', 'spellrace.wasm', 'spellrace.data']) {
        const downloads = server.requests.filter((r) => r.path.startsWith('/' + name + '?') && r.status === 200).length;
        assert.ok(downloads === 1 || (!tab.httpCache && downloads === 2), `${name} was downloaded ${downloads} times`);
      }

      cpSync(next, live, { recursive: true, preserveTimestamps: true });
      await tab.reload();
      assert.equal(await playedBuild(tab), second, 'the reload did not play the new build');
      const files = await tab.evaluate(() => performance.getEntriesByType('resource').map((e) => e.name).filter((n) => /spellrace\.(js|wasm|data)/.test(n)));
      assert.equal(new Set(files).size, 3, files.join(', '));
      for (const file of files) assert.ok(file.endsWith('?v=' + second), `${file} is not of the new build`);
      assert.deepEqual(await cachesOnceSettled(tab, second), ['spellrace-' + second]);
      assert.deepEqual(tab.errors, []);
    } finally {
      await tab.close();
      await server.stop();
      rmSync(scratch, { recursive: true, force: true });
    }
  });
}
