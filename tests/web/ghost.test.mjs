// A friend's run raced as the ghost: under node the compiled game plays a desktop record as the rival
// exactly as the desktop does, and in Chromium a challenge link opens its race, shows the ghost's
// words over its runner and ends as the record says; a damaged link says so and opens the normal game;
// a won level offers its kept run, and the page's record of that game replays on the desktop.
//
// SPELLRACE_BINARY names the desktop binary, SPELLRACE_WEB_BUILD the web build tree, SPELLRACE_SITE the site.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { open } from './support/engines.mjs';
import { PageTrace, kWaitMs, tapDrawn, tapMiddle, waitInPage } from './support/play.mjs';
import { serve } from './support/site.mjs';

const root = join(dirname(fileURLToPath(import.meta.url)), '..', '..');
const native = process.env.SPELLRACE_BINARY || join(root, 'build', 'spellrace');
const wasm = join(process.env.SPELLRACE_WEB_BUILD || join(root, 'build-web'), 'spellrace.js');

let dir, server;

/// Runs `command` with `args` in the scratch folder; its status, output and trace lines.
function run(command, args) {
  const r = spawnSync(command[0], [...command.slice(1), '--headless', '--quiet', '--analytics', 'analytics.jsonl',
                                   '--settings', 'settings.json', ...args], { cwd: dir, encoding: 'utf8' });
  const trace = args.includes('--trace')
    ? readFileSync(join(dir, args[args.indexOf('--trace') + 1]), 'utf8').split('\n').filter(Boolean).map((l) => JSON.parse(l))
    : [];
  return { status: r.status, stdout: r.stdout, stderr: r.stderr, trace };
}

/// The game's banner under the HUD: {text, shown}.
const banner = (tab) => tab.evaluate(() => JSON.parse(Module.ccall('SpellraceBanner', 'string', [], [])));
/// The win view's offers of the kept run, where they show: {width, height, raceBest: {x, y}, challenge: {x, y}}.
const offers = (tab) => tab.evaluate(() => JSON.parse(Module.ccall('SpellraceOfferPoints', 'string', [], [])));

/// "frame event" of the recorded stack, or of the ghost's lines, frames from the race's first tap.
function stack(trace, ghost) {
  const start = trace.find((l) => l.event === 'OnGameStart').frame;
  const kinds = ['OnNewInputKey', 'OnMovePlayer', 'OnBoxDropped', 'OnLevelEnd'];
  return trace.filter((l) => (ghost ? l.ghost !== undefined : kinds.includes(l.event)))
              .map((l) => `${l.frame - start} ${ghost ? l.ghost : l.event}`);
}

before(async () => {
  dir = mkdtempSync(join(tmpdir(), 'spellrace-ghost-'));
  const won = run([native], ['--level', '3', '--seed', '2', '--autoplay', '--pace', 'quick', '--store', 'won.json',
                             '--record', 'won.script', '--trace', 'won.jsonl']);
  assert.equal(won.status, 0, won.stderr);
  writeFileSync(join(dir, 'idle.script'), 'at 2 tap 270 480\n');
  server = await serve();
});

after(async () => {
  await server?.stop();
  rmSync(dir, { recursive: true, force: true });
});

test('under node the ghost of a desktop record races on its recorded frames, as on the desktop', () => {
  const recorded = stack(JSON.parse('[' + readFileSync(join(dir, 'won.jsonl'), 'utf8').trim().split('\n').join(',') + ']'), false);
  const args = ['--seed', '4', '--seconds', '40', '--ghost', 'won.script', '--script', 'idle.script'];
  const web = run([process.execPath, wasm], [...args, '--store', 'web.json', '--trace', 'web.jsonl']);
  const desktop = run([native], [...args, '--store', 'desktop.json', '--trace', 'desktop.jsonl']);
  assert.equal(web.stderr, '');
  assert.equal(web.status, desktop.status);
  assert.deepEqual(stack(web.trace, true), recorded);
  assert.deepEqual(web.trace, desktop.trace);
  assert.ok(web.trace.some((l) => l.outcome === 'lose'), 'the idle player lost to the ghost');
});

test('a challenge link opens the race against its run, shows the ghost\'s words and ends as the record says', async () => {
  const made = spawnSync(native, ['--make-ghost-link', join(dir, 'won.script')], { encoding: 'utf8' });
  assert.equal(made.status, 0, made.stderr);
  const link = made.stdout.trim();
  const keys = run([native], ['--level', '3', '--seed', '2', '--store', 'keys.json', '--script', 'won.script', '--trace', 'keys.jsonl'])
    .trace.filter((l) => l.event === 'OnNewInputKey').length;
  assert.ok(keys > 0);
  const tab = await open('chromium', { width: 390, height: 844, dpr: 2, touch: true });
  try {
    await tab.goto(server.url + '?trace=1&seed=5#' + link);
    const log = new PageTrace(tab);
    await log.next((l) => l.scene === 'Level3', 0, 'Level3 to open');
    assert.deepEqual(await banner(tab), { text: 'Race Level 3: beat this run', shown: true });
    assert.equal(await tab.evaluate(() => document.getElementById('notice').classList.contains('shown')), false, 'a page notice');
    await tapMiddle(tab);
    assert.equal((await banner(tab)).shown, false, 'the banner after the first touch');
    const first = await log.next((l) => l.ghost === 'OnNewInputKey', 0, 'the ghost\'s first key');
    // Its word stands over its runner as its keys come.
    await waitInPage(tab, (k) => JSON.parse(Module.ccall('SpellraceGhost', 'string', [], [])).word.startsWith(k), first.line.key,
                     'the ghost\'s word');
    await log.next((l) => l.event === 'OnLevelEndAI', 0, 'the ghost to cross first');
    await log.next((l) => l.outcome === 'lose', 0, 'the lose view');
    assert.equal(log.trace.filter((l) => l.ghost === 'OnNewInputKey').length, keys, 'every key of the run, no more');
    assert.equal(log.trace.filter((l) => l.event === 'OnNewInputAI').length, 0, 'the AI never typed');

    // A link that lost its end on the way, or one longer than any race's, says so, and the normal game opens.
    // (Each on another address: a change of the fragment alone opens the game again, as below.)
    for (const [level, damaged] of [[2, link.slice(0, link.length - 9)], [4, 'ghost=' + 'A'.repeat(1100000)]]) {
      await tab.goto(server.url + '?trace=1&level=' + level + '#' + damaged);
      const again = new PageTrace(tab);
      await again.next((l) => l.scene === 'Level' + level, 0, 'the level to open');
      const said = await banner(tab);
      assert.match(said.text, /^This challenge link is damaged/);
      assert.equal(said.shown, true);
    }
    assert.deepEqual(tab.errors, []);
  } finally {
    await tab.close();
  }
});

test('a challenge link opened in a tab where the game is open already opens its race', async () => {
  const made = spawnSync(native, ['--make-ghost-link', join(dir, 'won.script')], { encoding: 'utf8' });
  assert.equal(made.status, 0, made.stderr);
  const tab = await open('chromium', { width: 390, height: 844, dpr: 2, touch: true });
  try {
    await tab.goto(server.url + '?trace=1');
    await new PageTrace(tab).next((l) => l.scene !== undefined, 0, 'the game to open');
    // Only the address's fragment changes, as when a link to the page is opened where it is open.
    const reloaded = tab.page.waitForEvent('load', { timeout: kWaitMs });
    await tab.evaluate((hash) => { location.hash = hash; }, made.stdout.trim());
    await reloaded;
    await new PageTrace(tab).next((l) => l.scene === 'Level3', 0, 'Level3 to open');
    assert.equal((await banner(tab)).text, 'Race Level 3: beat this run');
    assert.deepEqual(tab.errors, []);
  } finally {
    await tab.close();
  }
});

test('after a won level the page offers its kept run: a race against it and a link for a friend', async () => {
  const tab = await open('chromium', { width: 390, height: 844, dpr: 2, touch: true });
  try {
    await tab.goto(server.url + '?trace=1&seed=3&level=1&autoplay=1');
    const log = new PageTrace(tab);
    await log.next((l) => l.outcome === 'win', 0, 'the bot to win Level 1');
    await waitInPage(tab, () => JSON.parse(Module.ccall('SpellraceOfferPoints', 'string', [], [])).raceBest.x !== null, undefined,
                     'the win view\'s offers');
    const link = await tab.evaluate(() => Module.ccall('SpellraceGhostLink', 'string', ['number'], [1]));
    assert.match(link, /^ghost=[A-Za-z0-9_-]+$/);
    // The link made in the page reads back on the desktop as a run of Level 1.
    const desktop = spawnSync(native, ['--headless', '--quiet', '--seconds', '1', '--store', join(dir, 'link.json'), '--analytics',
                                       join(dir, 'a.jsonl'), '--settings', join(dir, 's.json'), '--ghost-link', link], { encoding: 'utf8' });
    assert.equal(desktop.status, 0, desktop.stderr);
    assert.match(desktop.stdout, /^Level1 /m);
    // The page's record of that game names the canvas it was played on, and replays on the desktop.
    writeFileSync(join(dir, 'page.script'), await tab.evaluate(() => Module.FS.readFile('/data/last-race.script', { encoding: 'utf8' })));
    const replay = run([native], ['--store', 'replay.json', '--script', 'page.script', '--trace', 'replay.jsonl']);
    assert.equal(replay.status, 0, replay.stderr);
    const events = (trace) => trace.filter((l) => l.event).map((l) => `${l.frame} ${l.event}`);
    assert.deepEqual(events(replay.trace), events(log.trace));
    const at = await offers(tab);
    await tapDrawn(tab, { width: at.width, height: at.height, ...at.raceBest });
    await tab.page.waitForURL(/level=1&ghost=best$/, { timeout: kWaitMs });
    await tab.page.waitForFunction(() => {
      try {
        return JSON.parse(Module.ccall('SpellraceBanner', 'string', [], [])).text === 'Race your best run of Level 1';
      } catch (e) {
        return false;  // the game of the new address is still starting
      }
    }, null, { timeout: kWaitMs });
    assert.deepEqual(tab.errors, []);
  } finally {
    await tab.close();
  }
});
