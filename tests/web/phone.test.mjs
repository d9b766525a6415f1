// The page in Chromium as players on a desktop play it, with the site from a local server: the mouse
// drags over the pad's dots, letter keys and Enter spell, and the pad is laid out again when the
// window is resized. (The phone's whole flow in every engine: engines.test.mjs.)
//
// SPELLRACE_SITE names the built site (build-web/site); CHROMIUM the browser (default: chromium on PATH).
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { open } from './support/engines.mjs';
import { PageTrace, kWaitMs, readScreenshot, spell, tapMiddle } from './support/play.mjs';
import { serve } from './support/site.mjs';

let server;

before(async () => {
  server = await serve();
});

after(async () => {
  await server?.stop();
});

test('a desktop browser plays with the mouse and the keys, and lays the pad out again when resized', async () => {
  const tab = await open('chromium', { width: 1000, height: 700, dpr: 1, touch: false });
  try {
    await tab.goto(server.url + '?trace=1&seed=9&level=1');
    const log = new PageTrace(tab);
    await log.next((l) => l.scene === 'Level1', 0, 'Level1 to open');
    // Space starts the race from the menu, as a tap does.
    let from = await log.mark();
    await tab.page.keyboard.press(' ');
    await log.event('OnGameStart', from);

    from = await log.mark();
    await spell(tab, log, 'CAT');
    await log.event('OnMovePlayer', from);

    // A narrower window: the canvas is drawn at its new size and the pad's dots are found where they
    // are drawn now.
    const before = await tab.evaluate(() => document.getElementById('canvas').width);
    await tab.page.setViewportSize({ width: 600, height: 900 });
    await tab.page.waitForFunction((w) => document.getElementById('canvas').width !== w, before, { timeout: kWaitMs });
    from = await log.mark();
    await spell(tab, log, 'ACT');
    await log.event('OnMovePlayer', from);

    // Letter keys pick the dots, Backspace takes the last one back, Enter submits: SAT, not SATC.
    from = await log.mark();
    for (const key of ['S', 'A', 'T', 'C', 'Backspace']) await tab.page.keyboard.press(key);
    await tab.page.keyboard.press('Enter');
    await log.event('OnCheckWord', from);
    await log.event('OnMovePlayer', from);
    assert.equal(log.trace.slice(from).filter((l) => l.event === 'OnNewInputKey').length, 3, 'the boxes of SAT');
    assert.deepEqual(tab.errors, []);
  } finally {
    await tab.close();
  }
});

test('a scale of any size in the address gives a canvas within the caps', async () => {
  const tab = await open('chromium', { width: 390, height: 844, dpr: 3, touch: false });
  const kMaxDrawnPixels = 1.2e6, kMaxRenderScale = 2, kMinRenderScale = 0.25;
  try {
    for (const scale of ['1000', '1e308', '1e-9']) {
      await tab.goto(server.url + `?trace=1&level=1&scale=${scale}`);
      await new PageTrace(tab).next((l) => l.scene === 'Level1', 0, 'Level1 to open');
      const canvas = await tab.evaluate(() => {
        const c = document.getElementById('canvas');
        const r = c.getBoundingClientRect();
        return { width: c.width, height: c.height, cssWidth: r.width, cssHeight: r.height };
      });
      assert.ok(canvas.width * canvas.height <= kMaxDrawnPixels * 1.01, `scale ${scale}: a ${canvas.width} × ${canvas.height} canvas`);
      for (const side of ['width', 'height']) {
        const perCss = canvas[side] / canvas[side === 'width' ? 'cssWidth' : 'cssHeight'];
        assert.ok(perCss <= kMaxRenderScale + 0.01 && perCss >= kMinRenderScale - 0.01, `scale ${scale}: ${perCss} drawn pixels per CSS pixel`);
      }
    }
    assert.deepEqual(tab.errors, []);
  } finally {
    await tab.close();
  }
});

test('a browser without WebGL2 is told so in a sentence, with no progress bar, and the reason is logged', async () => {
  const cases = [
    { name: 'no WebGL2 at all', init: () => { delete window.WebGL2RenderingContext; } },
    { name: 'WebGL2 refused', init: () => {
      const getContext = HTMLCanvasElement.prototype.getContext;
      HTMLCanvasElement.prototype.getContext = function (kind, ...rest) { return kind === 'webgl2' ? null : getContext.call(this, kind, ...rest); };
    } },
  ];
  for (const c of cases) {
    const tab = await open('chromium', { width: 390, height: 844, dpr: 2 });
    try {
      await tab.page.addInitScript(c.init);
      await tab.goto(server.url);
      await tab.page.waitForFunction(() => /WebGL2/.test(document.getElementById('message').textContent), null, { timeout: kWaitMs });
      const shown = await tab.evaluate(() => ({
        message: document.getElementById('message').textContent,
        bar: getComputedStyle(document.getElementById('bar')).display,
        loading: getComputedStyle(document.getElementById('loading')).display,
      }));
      assert.match(shown.message, /^[A-Z][^]*WebGL2[^]*\.$/, c.name);
      assert.equal(shown.bar, 'none', `${c.name}: the progress bar is shown`);
      assert.notEqual(shown.loading, 'none', `${c.name}: the message is hidden`);
      assert.ok(tab.errors.some((e) => /WebGL2/.test(e)), `${c.name}: no console error gives the reason: ${tab.errors}`);
    } finally {
      await tab.close();
    }
  }
});

/// The share of the game canvas's pixels, in a PNG screenshot of the page, within `tolerance` of the
/// colour `rgb`, counted by the page.
function shareOfColour(tab, png, rgb, tolerance) {
  return readScreenshot(tab, png, (g, image, { rgb, tolerance }) => {
    const box = document.getElementById('canvas').getBoundingClientRect();
    const k = image.width / window.innerWidth;  // screenshot pixels per CSS pixel
    const pixels = g.getImageData(Math.round(box.left * k), Math.round(box.top * k), Math.round(box.width * k),
                                  Math.round(box.height * k)).data;
    let near = 0;
    for (let i = 0; i < pixels.length; i += 4)
      near += Math.abs(pixels[i] - rgb[0]) <= tolerance && Math.abs(pixels[i + 1] - rgb[1]) <= tolerance &&
              Math.abs(pixels[i + 2] - rgb[2]) <= tolerance;
    return near / (pixels.length / 4);
  }, { rgb, tolerance });
}

/// How wide, in CSS px, the pause button of colour `rgb` is drawn along the row through its middle (130
/// of the canvas's 1080 units per width below its top), counted by the page.
function buttonWidth(tab, png, rgb) {
  return readScreenshot(tab, png, (g, image, rgb) => {
    const box = document.getElementById('canvas').getBoundingClientRect();
    const k = image.width / window.innerWidth;
    const y = Math.round((box.top + box.width * 130 / 1080) * k);
    // From the first to the last pixel of the button's colour within 40 CSS px of the canvas's middle
    // (its caption's strokes lie inside).
    const middle = (box.left + box.width / 2) * k, reach = 40 * k;
    const row = g.getImageData(Math.round(middle - reach), y, Math.round(2 * reach), 1).data;
    let first = -1, last = -1;
    for (let i = 0, x = 0; i < row.length; i += 4, ++x) {
      const near = Math.abs(row[i] - rgb[0]) <= 12 && Math.abs(row[i + 1] - rgb[1]) <= 12 && Math.abs(row[i + 2] - rgb[2]) <= 12;
      if (!near) continue;
      if (first < 0) first = x;
      last = x;
    }
    return first < 0 ? 0 : (last - first + 1) / k;
  }, rgb);
}

test('a phone held sideways shows "turn your phone" over the whole game and the race waits', async () => {
  const kNotice = [13, 18, 41];  // the notice's backdrop
  const tab = await open('chromium', { width: 844, height: 390, dpr: 1, touch: true });
  try {
    await tab.goto(server.url + '?trace=1&seed=9&level=1');
    const log = new PageTrace(tab);
    await log.next((l) => l.scene === 'Level1', 0, 'Level1 to open');
    await new Promise((done) => setTimeout(done, 1500));  // a few frames drawn
    const sideways = await tab.screenshot();
    const covered = await shareOfColour(tab, sideways, kNotice, 4);
    assert.ok(covered > 0.8, `the notice covers ${Math.round(covered * 100)} % of the landscape screen`);
    const from = await log.mark();
    await tapMiddle(tab);
    await new Promise((done) => setTimeout(done, 1500));
    await log.poll();
    assert.equal(log.trace.slice(from).filter((l) => l.event === 'OnGameStart').length, 0, 'a tap on the notice started the race');

    // Upright again, the notice is gone and the race is there to resume.
    await tab.page.setViewportSize({ width: 390, height: 844 });
    await new Promise((done) => setTimeout(done, 1500));
    const upright = await shareOfColour(tab, await tab.screenshot(), kNotice, 4);
    assert.ok(upright < 0.2, `the notice still covers ${Math.round(upright * 100)} % of the upright screen`);

    // On the race's HUD the pause button takes a finger: 44 CSS px or more across on this 390-wide phone.
    const started = await log.mark();
    await tapMiddle(tab);
    await log.event('OnGameStart', started);
    await new Promise((done) => setTimeout(done, 1000));
    const across = await buttonWidth(tab, await tab.screenshot(), [64, 115, 242]);
    assert.ok(across >= 44, `the pause button is ${across} CSS px across`);
    assert.deepEqual(tab.errors, []);
  } finally {
    await tab.close();
  }
});
