// The page played as a phone in each engine phones run (Chromium, Firefox, WebKit), the same steps in
// each: a tap starts the race, drags over the pad's dots spell Level 1's words until the race is won
// (a finger in Chromium and Firefox, the mouse in WebKit, whose driver has no touch); the WebGL context
// is lost and given back mid-race; hiding the page writes the progress back and silences the game; a
// reload opens Level 2 from the progress kept in IndexedDB; with the server stopped the service
// worker's copy still starts the game.
//
// One engine alone: node --test --test-name-pattern=WebKit tests/web/engines.test.mjs
// SPELLRACE_SITE names the built site (build-web/site); engines.mjs names the browsers' variables.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { kEngines, kEngineNames, open } from './support/engines.mjs';
import { PageTrace, distinctColours, hidePage, loseAndRestoreContext, spell, tapMiddle, waitInPage } from './support/play.mjs';
import { root, serve } from './support/site.mjs';

const level1 = JSON.parse(readFileSync(join(root, 'content', 'levels', 'Level1.json'), 'utf8'));
const kPhone = { width: 390, height: 844, dpr: 2 };

/// Resolves with the first level the freshly loaded page opens.
async function openedLevel(tab, what) {
  const log = new PageTrace(tab);
  const { line } = await log.next((l) => /^Level/.test(l.scene ?? ''), 0, what);
  return line.scene;
}

for (const engine of kEngines) {
  test(`${kEngineNames[engine]}: a phone wins Level 1, keeps its progress and starts offline`, async () => {
    let server = await serve();
    const tab = await open(engine, kPhone);
    try {
      await tab.goto(server.url + '?trace=1&seed=5');
      const log = new PageTrace(tab);
      await log.next((l) => l.scene === 'Level1', 0, 'Level1 to open');
      let from = await log.mark();
      await tapMiddle(tab);
      await log.event('OnGameStart', from);

      // Spell the level's words one after the other, each once the last one's boxes are on the stack,
      // until the stack is taller than what the track's obstacles take; what is left carries the
      // runner over the level-end area.
      const needed = level1.player.obstacles.reduce((sum, o) => sum + o.nbrboxes, 0) + 1;
      let boxes = 0, shot = null;
      for (const word of level1.words.split(',')) {
        if (boxes >= needed) break;
        from = await log.mark();
        await spell(tab, log, word);
        await log.event('OnMovePlayer', from);
        boxes += word.length;
        if (!shot) {
          if (tab.sound) {
            const sound = await tab.evaluate(() => ({ state: Module.spellraceAudio?.ctx.state, queuedUntil: Module.spellraceAudio?.next ?? 0 }));
            assert.equal(sound.state, 'running', 'the first touch did not start the sound');
            assert.ok(sound.queuedUntil > 0, 'no sound was queued');
          }
          await loseAndRestoreContext(tab);
          shot = await tab.screenshot();
        }
      }
      const outcome = await log.next((l) => l.outcome !== undefined, 0, 'the outcome');
      assert.equal(log.trace.filter((l) => l.scene !== undefined).length, 2, 'the race started over');
      assert.deepEqual(log.reports.map((r) => [r.report, r.completed]), [['level_started', undefined], ['level_finished', true]],
                       'the analytics reports');
      assert.equal(outcome.line.outcome, 'win');
      assert.equal(outcome.line.level, 'Level1');
      const saved = await log.next((l) => l.store === 'set' && l.key === 'CURRENT_LEVEL', 0, 'the level to be stored');
      assert.equal(saved.line.value, 2);
      // The save has been written back to IndexedDB once the page counts a write after it.
      await waitInPage(tab, () => Module.spellraceWrites > 0, undefined, 'the save to be written back');

      // Hiding the page writes the progress back once more and silences the game.
      await hidePage(tab);
      await waitInPage(tab, () => Module.spellraceAudio.ctx.state === 'suspended', undefined, 'the sound to be suspended');

      // The race as drawn after the context came back is a picture, not one flat colour.
      const colours = await distinctColours(tab, shot);
      assert.ok(colours > 200, `the race's screenshot has only ${colours} colours`);
      assert.deepEqual(tab.errors, []);

      // A reload opens the next level from the kept progress.
      await tab.reload();
      assert.equal(await openedLevel(tab, 'a level to open'), 'Level2');
      await waitInPage(tab, () => Module.offlineReady && navigator.serviceWorker.controller !== null, undefined,
                       'the offline copy to be kept and the service worker to serve the page');

      // With the server gone the installed copy still starts the game.
      await server.stop();
      server = null;
      await tab.reload();
      assert.equal(await openedLevel(tab, 'a level to open offline'), 'Level2');
      assert.ok(await tab.evaluate(() => navigator.serviceWorker.controller !== null), 'the offline page is not the worker\'s');
      assert.deepEqual(tab.errors, []);
    } finally {
      await tab.close();
      await server?.stop();
    }
  });
}
