// The level map in Chromium as a phone: a won level's stars and time are kept in the page's stats file,
// written back to IndexedDB and read again at the next visit; the menu's button opens the map, a won
// level's tile plays it again without taking the stored progress back, and "RACE YOUR BEST" beside it
// races its kept run; a look the stars unlock is chosen on it, kept, and worn when the level opens
// again; a won level whose bonus words are all found shows their mint star, read back from the page's
// frame. Every wait is on what the page reports.
//
// SPELLRACE_SITE names the built site (build-web/site); CHROMIUM the browser (default: chromium on PATH).
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { open } from './support/engines.mjs';
import { PageTrace, hidePage, kWaitMs, readScreenshot, tapDrawn, waitInPage } from './support/play.mjs';
import { serve } from './support/site.mjs';

let server;

before(async () => {
  server = await serve();
});

after(async () => {
  await server?.stop();
});

/// The level map's controls where they show (see SpellraceMapPoints in app/web/main.cpp).
const mapPoints = (tab) => tab.evaluate(() => JSON.parse(Module.ccall('SpellraceMapPoints', 'string', [], [])));
/// Taps the point `pick` chooses of the map's controls.
async function tapMap(tab, pick) {
  const at = await mapPoints(tab);
  const point = pick(at);
  assert.notEqual(point.x, null, 'the control shows');
  await tapDrawn(tab, { width: at.width, height: at.height, ...point });
}
/// A file of the page's saved game, as JSON.
const saved = (tab, file) => tab.evaluate((f) => JSON.parse(Module.FS.readFile('/data/' + f, { encoding: 'utf8' })), file);

test('the map shows a won level\'s stars from the saved stats and plays it again, or races its best', async () => {
  const tab = await open('chromium', { width: 390, height: 844, dpr: 2, touch: true });
  try {
    await tab.goto(server.url + '?trace=1&seed=3&level=1&autoplay=1');
    await new PageTrace(tab).next((l) => l.outcome === 'win', 0, 'the bot to win Level 1');
    await hidePage(tab);

    // The next visit reads the stats back from IndexedDB and opens Level 2.
    await tab.goto(server.url + '?trace=1');
    const log = new PageTrace(tab);
    await log.next((l) => l.scene === 'Level2', 0, 'Level 2 to open');
    const stats = await saved(tab, 'stats.json');
    assert.ok(stats.levels['1'].stars >= 1, JSON.stringify(stats));
    assert.ok(stats.levels['1'].bestTime > 0, JSON.stringify(stats));

    await tapMap(tab, (at) => at.open);
    await waitInPage(tab, () => JSON.parse(Module.ccall('SpellraceMapPoints', 'string', [], [])).close.x !== null, undefined, 'the map');
    const at = await mapPoints(tab);
    assert.notEqual(at.raceBest[0].x, null, 'Level 1\'s kept run offered beside it');
    assert.deepEqual(at.raceBest.slice(1).map((p) => p.x), Array(11).fill(null), 'no other level has one');
    assert.equal(log.trace.some((l) => l.event === 'OnGameStart'), false, 'the map started no race');

    // Level 1 again, from its tile: played as a chosen level, the stored progress left at Level 2.
    await tapMap(tab, (points) => points.tiles[0]);
    await log.next((l) => l.scene === 'Level1', 0, 'Level 1 to open from the map');
    assert.equal((await saved(tab, 'progress.json')).CURRENT_LEVEL, 2);

    // Its menu opens the map too, and "RACE YOUR BEST" races the kept run.
    await tapMap(tab, (points) => points.open);
    await waitInPage(tab, () => JSON.parse(Module.ccall('SpellraceMapPoints', 'string', [], [])).close.x !== null, undefined, 'the map');
    await tapMap(tab, (points) => points.raceBest[0]);
    await tab.page.waitForURL(/level=1&ghost=best$/, { timeout: kWaitMs });
    assert.deepEqual(tab.errors, []);
  } finally {
    await tab.close();
  }
});

test('a look the stars unlock is chosen on the map, kept in the stats and worn by the level opened again', async () => {
  const tab = await open('chromium', { width: 390, height: 844, dpr: 2, touch: true });
  try {
    // A player with fifteen stars: GREEN is theirs, GOLD (24) is not yet.
    await tab.goto(server.url + '?trace=1');
    await new PageTrace(tab).next((l) => l.scene === 'Level1', 0, 'Level 1 to open');
    await tab.evaluate(() => {
      const levels = {};
      for (let n = 1; n <= 5; ++n) levels[n] = { stars: 3 };
      Module.FS.writeFile('/data/stats.json', JSON.stringify({ version: 1, levels }));
      Module.FS.writeFile('/data/progress.json', JSON.stringify({ CURRENT_LEVEL: 6 }));
    });
    await hidePage(tab);
    await tab.goto(server.url + '?trace=1');
    const log = new PageTrace(tab);
    await log.next((l) => l.scene === 'Level6', 0, 'Level 6 to open');

    await tapMap(tab, (at) => at.open);
    await waitInPage(tab, () => JSON.parse(Module.ccall('SpellraceMapPoints', 'string', [], [])).looks.x !== null, undefined, 'the map');
    await tapMap(tab, (at) => at.looks);
    await waitInPage(tab, () => JSON.parse(Module.ccall('SpellraceMapPoints', 'string', [], [])).done.x !== null, undefined, 'the looks');
    await tapMap(tab, (at) => at.runners[4]);  // GOLD: locked, nothing
    await tapMap(tab, (at) => at.runners[1]);  // GREEN
    assert.equal((await saved(tab, 'stats.json')).looks.runner, 'green');
    const from = await log.mark();
    await tapMap(tab, (at) => at.done);
    await log.next((l) => l.scene === 'Level6', from, 'Level 6 to open again in the new look');
    assert.deepEqual(tab.errors, []);
  } finally {
    await tab.close();
  }
});

test('a won level whose bonus words are all found shows their star on the map, drawn in the page', async () => {
  const tab = await open('chromium', { width: 390, height: 844, dpr: 2, touch: true });
  try {
    // Level 1's only bonus word found, one of Level 2's two.
    await tab.goto(server.url + '?trace=1');
    await new PageTrace(tab).next((l) => l.scene === 'Level1', 0, 'Level 1 to open');
    await tab.evaluate(() => {
      const levels = { 1: { stars: 3, bonusWords: ['SCAT'] }, 2: { stars: 1, bonusWords: ['SOT'] } };
      Module.FS.writeFile('/data/stats.json', JSON.stringify({ version: 1, levels }));
      Module.FS.writeFile('/data/progress.json', JSON.stringify({ CURRENT_LEVEL: 3 }));
    });
    await hidePage(tab);
    await tab.goto(server.url + '?trace=1');
    await new PageTrace(tab).next((l) => l.scene === 'Level3', 0, 'Level 3 to open');

    await tapMap(tab, (at) => at.open);
    await waitInPage(tab, () => JSON.parse(Module.ccall('SpellraceMapPoints', 'string', [], [])).close.x !== null, undefined, 'the map');
    await tab.evaluate(() => new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done))));
    const at = await mapPoints(tab);
    // The mint pixels of each of the first two tiles: a tile is 324 of the column's 1080 units wide and
    // 190 high, about its centre.
    const mint = await readScreenshot(tab, await tab.screenshot(), (g, image, { at, dpr }) => {
      const box = document.getElementById('canvas').getBoundingClientRect();
      const unit = box.width / 1080;
      return at.tiles.slice(0, 2).map((t) => {
        const x = box.left + (t.x * box.width) / at.width, y = box.top + ((at.height - t.y) * box.height) / at.height;
        const left = Math.round((x - 162 * unit) * dpr), top = Math.round((y - 95 * unit) * dpr);
        const pixels = g.getImageData(left, top, Math.round(324 * unit * dpr), Math.round(190 * unit * dpr)).data;
        let count = 0;
        for (let i = 0; i < pixels.length; i += 4)
          count += pixels[i + 1] > 200 && pixels[i] < 150 && pixels[i + 2] > 100 && pixels[i + 2] < 200 ? 1 : 0;
        return count;
      });
    }, { at, dpr: 2 });
    assert.ok(mint[0] > 80, `Level 1's bonus star lit: ${mint[0]} mint pixels`);
    assert.equal(mint[1], 0, 'Level 2\'s still dark');
    assert.deepEqual(tab.errors, []);
  } finally {
    await tab.close();
  }
});
