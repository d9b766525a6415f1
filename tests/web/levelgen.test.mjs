// A generated level is the same file in WebAssembly as on the desktop, byte for byte: the level of a
// seed, of a day and of an endless level, from the level generator program built both ways.
//
// SPELLRACE_BINARY names the desktop game binary (build/spellrace; the generator is beside it),
// SPELLRACE_WEB_BUILD the web build tree whose spellrace-levelgen.js runs under node (build-web).
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';

const root = join(dirname(fileURLToPath(import.meta.url)), '..', '..');
const native = join(dirname(process.env.SPELLRACE_BINARY || join(root, 'build', 'spellrace')), 'spellrace-levelgen');
const wasm = join(process.env.SPELLRACE_WEB_BUILD || join(root, 'build-web'), 'spellrace-levelgen.js');

const cases = [
  ['--seed', '1', '--difficulty', '1'],
  ['--seed', '987654321', '--difficulty', '7'],
  ['--seed', '12', '--difficulty', '12'],
  ['--daily', '2027-01-04'],
  ['--daily', '2027-03-14'],
  ['--daily', '2031-12-31'],
  ['--endless', '40'],
];

for (const args of cases) {
  test(`the same level file in WebAssembly as on the desktop: ${args.join(' ')}`, () => {
    const desktop = spawnSync(native, args, { encoding: 'utf8' });
    const web = spawnSync(process.execPath, [wasm, ...args], { encoding: 'utf8' });
    assert.equal(desktop.status, 0, desktop.stderr);
    assert.match(desktop.stdout, /^\{\n {2}"words": "[A-Z,]+",\n/);
    assert.equal(web.stderr, desktop.stderr);
    assert.equal(web.status, desktop.status);
    assert.equal(web.stdout, desktop.stdout);
  });
}
