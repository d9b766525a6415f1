// The page's own screens in Chromium: the menu over the pad leaves every dot whole with nothing of the
// page over it (390 × 844 and 540 × 960), a level chosen in the address is laid out as the same level
// opened from the kept progress, the record of the race is offered as the game's own "SAVE RACE"
// button, with a mouse on the pause overlay and the results only, on a touch screen on the settings over
// the paused race, holding that race alone, a damaged challenge link is said in the game's
// banner and nothing of the page covers the HUD, a kept run's offers are the game's own buttons inside
// its column on a tablet, and the page's splash and the game's loader make one loading screen.
//
// SPELLRACE_SITE names the built site (build-web/site); CHROMIUM the browser (default: chromium on PATH).
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { open } from './support/engines.mjs';
import { PageTrace, readScreenshot, spell, tapDrawn, tapMiddle, waitInPage } from './support/play.mjs';
import { root, serve } from './support/site.mjs';

const kPhone = { width: 390, height: 844, dpr: 2 };
const level9 = JSON.parse(readFileSync(join(root, 'content', 'levels', 'Level9.json'), 'utf8'));

let server;

before(async () => {
  server = await serve();
});

after(async () => {
  await server?.stop();
});

/// Where the game draws the pad's dots for `word` now: its gesture, in drawn pixels.
const gesture = (tab, word) => tab.evaluate((w) => JSON.parse(Module.ccall('SpellraceGesture', 'string', ['string'], [w])), word);
const saveRacePoint = (tab) => tab.evaluate(() => JSON.parse(Module.ccall('SpellraceSaveRacePoint', 'string', [], [])));

test('the menu leaves the pad whole and uncovered on two phones', async () => {
  for (const phone of [kPhone, { width: 540, height: 960, dpr: 1 }]) {
    const what = `${phone.width} × ${phone.height}`;
    const tab = await open('chromium', phone);
    try {
      await tab.goto(server.url + '?trace=1&level=9');
      await new PageTrace(tab).next((l) => l.scene === 'Level9', 0, 'Level9 to open');
      const pad = await tab.evaluate(() => JSON.parse(Module.ccall('SpellracePadDots', 'string', [], [])));
      assert.equal(pad.dots.length, level9.pad.letters.length, `${what}: the dots`);
      // Each dot is read at its right of the letter and at four more points of its disc: all one colour,
      // and the page's top element there is the game's canvas.
      const faults = await readScreenshot(tab, await tab.screenshot(), (g, image, { pad, dpr }) => {
        const box = document.getElementById('canvas').getBoundingClientRect();
        const css = (x, y) => [box.left + (x * box.width) / pad.width, box.top + ((pad.height - y) * box.height) / pad.height];
        const faults = [];
        for (const d of pad.dots) {
          const at = (fx, fy) => css(d.x + d.halfWidth * fx, d.y + d.halfHeight * fy);
          const colour = ([x, y]) => [...g.getImageData(Math.round(x * dpr), Math.round(y * dpr), 1, 1).data.slice(0, 3)];
          const disc = colour(at(0.75, 0));
          for (const [fx, fy] of [[-0.75, 0], [0, 0.8], [0, -0.8], [0.55, 0.55], [-0.55, -0.55]]) {
            const p = colour(at(fx, fy));
            if (Math.abs(p[0] - disc[0]) + Math.abs(p[1] - disc[1]) + Math.abs(p[2] - disc[2]) > 12)
              faults.push(`${d.letter} at ${fx}, ${fy}: ${p} beside ${disc}`);
          }
          for (const [fx, fy] of [[0, 0], [0.75, 0], [-0.75, 0], [0, 0.8], [0, -0.8]]) {
            const top = document.elementFromPoint(...at(fx, fy));
            if (top?.id !== 'canvas') faults.push(`${d.letter} at ${fx}, ${fy} is under ${top?.id || top?.tagName}`);
          }
        }
        return faults;
      }, { pad, dpr: phone.dpr });
      assert.deepEqual(faults, [], what);
      assert.deepEqual(tab.errors, []);
    } finally {
      await tab.close();
    }
  }
});

test('a level chosen in the address is laid out as the same level opened from the progress', async () => {
  const tab = await open('chromium', kPhone);
  const word = level9.words.split(',')[0];
  try {
    await tab.goto(server.url + '?trace=1&level=9');
    await new PageTrace(tab).next((l) => l.scene === 'Level9', 0, 'Level9 to open');
    const chosen = await gesture(tab, word);
    assert.ok(chosen.steps, `Level 9's pad cannot spell ${word}`);

    // The kept progress names Level 9: the page without a level in its address opens it from there.
    const writes = await tab.evaluate(() => {
      Module.FS.writeFile('/data/progress.json', JSON.stringify({ CURRENT_LEVEL: 9 }));
      const before = Module.spellraceWrites;
      Module.spellracePersist();
      return before;
    });
    await waitInPage(tab, (w) => Module.spellraceWrites > w, writes, 'the progress to be written back');
    await tab.goto(server.url + '?trace=1');
    await new PageTrace(tab).next((l) => l.scene === 'Level9', 0, 'Level9 to open from the progress');
    assert.deepEqual(await gesture(tab, word), chosen);
    assert.deepEqual(tab.errors, []);
  } finally {
    await tab.close();
  }
});

test('with a mouse the pause overlay offers the race\'s record as a button that downloads it', async () => {
  const tab = await open('chromium', { ...kPhone, touch: false });
  try {
    await tab.goto(server.url + '?trace=1&seed=3&level=1');
    const log = new PageTrace(tab);
    await log.next((l) => l.scene === 'Level1', 0, 'Level1 to open');
    assert.equal((await saveRacePoint(tab)).x, null, 'offered on the menu');
    const from = await log.mark();
    await tapMiddle(tab);
    await log.event('OnGameStart', from);
    assert.equal((await saveRacePoint(tab)).x, null, 'offered during the race');

    await tab.page.keyboard.press('Escape');
    await waitInPage(tab, () => JSON.parse(Module.ccall('SpellraceSaveRacePoint', 'string', [], [])).x !== null, undefined,
                     'the pause overlay\'s button');
    const download = tab.page.waitForEvent('download');
    await tapDrawn(tab, await saveRacePoint(tab));
    const file = await download;
    assert.equal(file.suggestedFilename(), 'spellrace-race.script');
    const record = readFileSync(await file.path(), 'utf8');
    assert.match(record, /\bdown\b/, 'the record holds the tap that started the race');
    assert.deepEqual(tab.errors, []);
  } finally {
    await tab.close();
  }
});

test('on a touch screen the settings over the paused race offer the record of that race alone', async () => {
  const tab = await open('chromium', { ...kPhone, touch: true });
  try {
    await tab.goto(server.url + '?trace=1&seed=3&level=1');
    const log = new PageTrace(tab);
    await log.next((l) => l.scene === 'Level1', 0, 'Level1 to open');
    const from = await log.mark();
    await tapMiddle(tab);
    await log.event('OnGameStart', from);
    await spell(tab, log, 'CAT');
    await tab.page.keyboard.press('Escape');
    await tab.evaluate(() => new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done))));  // the key taken
    assert.equal((await saveRacePoint(tab)).x, null, 'offered on the pause overlay of a touch screen');
    const settings = await saveRacePoint(tab);
    // SETTINGS on the overlay: the wide button above the bottom one, as laid out on the canvas.
    await tapDrawn(tab, { width: settings.width, height: settings.height, x: settings.width / 2, y: settings.height * 0.26 });
    await waitInPage(tab, () => JSON.parse(Module.ccall('SpellraceSaveRacePoint', 'string', [], [])).x !== null, undefined,
                     'the settings\' button');
    const download = tab.page.waitForEvent('download');
    await tapDrawn(tab, await saveRacePoint(tab));
    const record = readFileSync(await (await download).path(), 'utf8');
    assert.match(record, /^record version \S+ seed 3 level 1 /m, 'a record of this level\'s race: ' + record.slice(0, 200));
    assert.match(record, /\bdown\b/);
    assert.deepEqual(tab.errors, []);
  } finally {
    await tab.close();
  }
});

/// Where a point the game gives in drawn pixels from the bottom left is on the page, in CSS pixels.
const pageAt = (tab, point) => tab.evaluate((p) => {
  const box = document.getElementById('canvas').getBoundingClientRect();
  return { x: box.left + (p.x * box.width) / p.width, y: box.top + ((p.height - p.y) * box.height) / p.height,
           left: box.left, right: box.right };
}, point);

test('a damaged challenge link is said in the game under the HUD, not over it, until the first touch', async () => {
  const tab = await open('chromium', { ...kPhone, touch: true });
  try {
    await tab.goto(server.url + '?trace=1&level=2#ghost=AAAA');
    const log = new PageTrace(tab);
    await log.next((l) => l.scene === 'Level2', 0, 'Level2 to open');
    const said = await tab.evaluate(() => JSON.parse(Module.ccall('SpellraceBanner', 'string', [], [])));
    assert.match(said.text, /^This challenge link is damaged/);
    assert.equal(said.shown, true);
    // Nothing of the page stands over the game's HUD: its top left corner is the canvas.
    const top = await tab.evaluate(() => document.elementFromPoint(40, 30)?.id);
    assert.equal(top, 'canvas');
    const from = await log.mark();
    await tapMiddle(tab);
    await log.event('OnGameStart', from);
    assert.equal(JSON.parse(await tab.evaluate(() => Module.ccall('SpellraceBanner', 'string', [], []))).shown, false);
    assert.deepEqual(tab.errors, []);
  } finally {
    await tab.close();
  }
});

test('after a won level the offers of its kept run are the game\'s own buttons inside its column on a tablet', async () => {
  const tab = await open('chromium', { width: 820, height: 1180, dpr: 1, touch: true });
  try {
    await tab.goto(server.url + '?trace=1&seed=3&level=1&autoplay=1');
    const log = new PageTrace(tab);
    await log.next((l) => l.outcome === 'win', 0, 'the bot to win Level 1');
    await waitInPage(tab, () => JSON.parse(Module.ccall('SpellraceOfferPoints', 'string', [], [])).raceBest.x !== null, undefined,
                     'the win view\'s offers');
    const points = await tab.evaluate(() => JSON.parse(Module.ccall('SpellraceOfferPoints', 'string', [], [])));
    for (const which of ['raceBest', 'challenge']) {
      const at = await pageAt(tab, { width: points.width, height: points.height, ...points[which] });
      assert.ok(at.x > at.left && at.x < at.right, `${which} inside the canvas: ${JSON.stringify(at)}`);
      assert.equal(await tab.evaluate((p) => document.elementFromPoint(p.x, p.y)?.id, at), 'canvas', `${which} under the page`);
    }
    assert.equal(await tab.evaluate(() => document.querySelectorAll('button:not(#here)').length), 0, 'a page button');
    assert.deepEqual(tab.errors, []);
  } finally {
    await tab.close();
  }
});

test('one loading screen: the page\'s splash stands over the game\'s own loader until the level is drawn', async () => {
  const tab = await open('chromium', kPhone);
  try {
    // The scenes opened so far, noted the moment the splash goes.
    await tab.page.addInitScript(() => {
      new MutationObserver((changes, observer) => {
        const loading = document.getElementById('loading');
        if (!loading?.classList.contains('done')) return;
        window.scenesAtSplashEnd = (Module.trace || []).filter((l) => l.includes('"scene"'))
          .map((l) => JSON.parse(l.slice(l.indexOf('{'))).scene);
        observer.disconnect();
      }).observe(document, { subtree: true, attributes: true, attributeFilter: ['class'] });
    });
    await tab.goto(server.url + '?trace=1');
    await new PageTrace(tab).next((l) => l.scene === 'Level1', 0, 'Level1 to open');
    await waitInPage(tab, () => window.scenesAtSplashEnd !== undefined, undefined, 'the splash to go');
    assert.deepEqual(await tab.evaluate(() => window.scenesAtSplashEnd), ['Loader', 'Level1']);
    assert.deepEqual(tab.errors, []);
  } finally {
    await tab.close();
  }
});
