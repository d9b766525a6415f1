// The game compiled to WebAssembly plays exactly as the desktop binary: a seeded headless game with
// the autoplay bot writes the same trace, byte for byte, and ends with the same summary and status.
//
// SPELLRACE_BINARY names the desktop binary (build/spellrace), SPELLRACE_WEB_BUILD the web build tree
// whose spellrace.js runs under node (build-web).
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';

const root = join(dirname(fileURLToPath(import.meta.url)), '..', '..');
const native = process.env.SPELLRACE_BINARY || join(root, 'build', 'spellrace');
const wasm = join(process.env.SPELLRACE_WEB_BUILD || join(root, 'build-web'), 'spellrace.js');

/// Plays one game in a folder of its own (the same relative file names for both programs, so no
/// line can differ by a path) and returns its trace, summary and exit status.
function play(command, args) {
  const dir = mkdtempSync(join(tmpdir(), 'spellrace-trace-'));
  try {
    // A settings file of the run's own: a bot game may write a lesson it was shown there.
    const run = spawnSync(command[0], [...command.slice(1), ...args, '--store', 'progress.json', '--analytics', 'analytics.jsonl',
                                       '--settings', 'settings.json', '--trace', 'trace.jsonl'], { cwd: dir, encoding: 'utf8' });
    return { status: run.status, summary: run.stdout.trim().split('\n').pop(), trace: readFileSync(join(dir, 'trace.jsonl'), 'utf8'),
             stderr: run.stderr };
  } finally {
    rmSync(dir, { recursive: true, force: true });
  }
}

const cases = [
  { name: 'Level 1, the bot at quick pace', args: ['--level', '1', '--seed', '7'] },
  { name: 'Level 12, the bot at quick pace', args: ['--level', '12', '--seed', '12'] },
  { name: 'Level 12, a slow bot that misses words', args: ['--level', '12', '--seed', '3', '--pace', 'slow', '--miss-rate', '0.3'] },
];

for (const c of cases) {
  test(`the same trace in WebAssembly as on the desktop: ${c.name}`, () => {
    const args = ['--headless', '--autoplay', '--quiet', ...c.args];
    const desktop = play([native], args);
    const web = play([process.execPath, wasm], args);
    assert.equal(desktop.stderr, '', 'the desktop run complained');
    assert.ok(desktop.trace.split('\n').length > 50, 'the desktop trace is too short to compare');
    assert.match(desktop.summary, /^Level\d+ (win|lose) /);
    assert.equal(web.stderr, desktop.stderr);
    assert.equal(web.summary, desktop.summary);
    assert.equal(web.status, desktop.status);
    assert.equal(web.trace, desktop.trace);
  });
}
