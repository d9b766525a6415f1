// The page played as players play it, in Chromium with the site from a local server: on a desktop
// with the mouse and the keys, and as a phone, a 390 × 844 touch screen at two device pixels per CSS pixel. A tap starts the race, finger drags over the
// pad's dots spell Level 1's words until the race is won; a reload opens Level 2 from the progress kept
// in IndexedDB; with the server stopped the service worker's copy still starts the game. Every wait is
// on what the game itself reports in its trace (?trace=1 prints it to the console), never on a sleep.
//
// SPELLRACE_SITE names the built site (build-web/site); CHROMIUM the browser (default: chromium on PATH).
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { spawn, execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';

const here = dirname(fileURLToPath(import.meta.url));
const root = join(here, '..', '..');
const site = process.env.SPELLRACE_SITE || join(root, 'build-web', 'site');
const level1 = JSON.parse(readFileSync(join(root, 'content', 'levels', 'Level1.json'), 'utf8'));
const kWaitMs = 60000;  // the longest any one awaited happening may take on a software renderer

/// The site on a free port of this machine; resolves to { url, stop }.
function serve() {
  const server = spawn(process.execPath, [join(root, 'web', 'serve.mjs'), site], { stdio: ['ignore', 'pipe', 'inherit'] });
  return new Promise((resolve, reject) => {
    server.once('error', reject);
    server.stdout.once('data', (line) => {
      const url = line.toString().trim().replace('localhost', '127.0.0.1');
      resolve({ url, stop: () => new Promise((done) => { server.once('exit', done); server.kill(); }) });
    });
  });
}

/// The page's console, split into the game's trace lines and everything else.
class Console {
  constructor(page) {
    this.trace = [];
    this.reports = [];
    this.errors = [];
    this.waiters = [];
    page.on('console', (message) => {
      const text = message.text();
      if (message.type() === 'error') this.errors.push(text);
      if (text.startsWith('{"')) {
        const line = JSON.parse(text);
        if (line.report) this.reports.push(line);
      }
      if (!text.startsWith('{"frame"')) return;
      this.trace.push(JSON.parse(text));
      if (process.env.SPELLRACE_SHOW_TRACE) console.log(text);
      this.waiters = this.waiters.filter((w) => !w());
    });
    page.on('pageerror', (error) => this.errors.push(error.message));
  }

  /// Resolves with the first trace line from index `from` on that satisfies `match`.
  next(match, from = 0, what = 'a trace line') {
    return new Promise((resolve, reject) => {
      const timer = setTimeout(() => reject(new Error(`waited ${kWaitMs / 1000} s for ${what}`)), kWaitMs);
      let seen = from;
      const check = () => {
        for (; seen < this.trace.length; ++seen)
          if (match(this.trace[seen])) {
            clearTimeout(timer);
            resolve({ line: this.trace[seen], index: seen });
            return true;
          }
        return false;
      };
      if (!check()) this.waiters.push(check);
    });
  }

  event(name, from, payload) {
    return this.next((l) => l.event === name && (payload === undefined || l.payload === payload), from, name);
  }
}

/// Resolves after the page has drawn its next frame: the game steps once per animation frame.
const nextFrame = (page) => page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => resolve())));

/// A finger on the touch screen, straight into the browser.
function finger(cdp) {
  const send = (type, x, y) => cdp.send('Input.dispatchTouchEvent', { type, touchPoints: type === 'touchEnd' ? [] : [{ x, y, id: 1 }] });
  return { down: (x, y) => send('touchStart', x, y), move: (x, y) => send('touchMove', x, y), up: (x, y) => send('touchEnd', x, y) };
}

/// The mouse's left button.
function mouse(page) {
  return {
    down: async (x, y) => { await page.mouse.move(x, y); await page.mouse.down(); },
    move: (x, y) => page.mouse.move(x, y),
    up: async (x, y) => { await page.mouse.move(x, y); await page.mouse.up(); },
  };
}

/// A tap (or click) in the middle of the canvas.
async function tapMiddle(page, pointer) {
  const [x, y] = await page.evaluate(() => { const r = document.getElementById('canvas').getBoundingClientRect(); return [r.left + r.width / 2, r.top + r.height / 2]; });
  await pointer.down(x, y);
  await pointer.up(x, y);
}

/// Spells `word` by dragging `pointer` over the dots: the game says where it draws them. Each arrival
/// on the next letter's dot waits until the game took the letter, the release until it checked the
/// word; the moves in between go as fast as the browser takes them (it may merge them).
async function spell(page, pointer, log, word) {
  const gesture = JSON.parse(await page.evaluate((w) => Module.ccall('SpellraceGesture', 'string', ['string'], [w]), word));
  assert.ok(gesture.steps, `the pad cannot spell ${word}`);
  const box = await page.evaluate(() => { const r = document.getElementById('canvas').getBoundingClientRect(); return [r.left, r.top, r.width, r.height]; });
  const css = (s) => [box[0] + (s.x * box[2]) / gesture.width, box[1] + ((gesture.height - s.y) * box[3]) / gesture.height];
  const letters = [...word];
  let taken = 0, sent = [];
  for (const step of gesture.steps) {
    const [x, y] = css(step);
    const from = log.trace.length;
    if (step.kind === 'move' && !(step.dot !== null && step.dot === letters[taken])) {
      sent.push(pointer.move(x, y));  // on the way: not waited for, as a quick finger gives them
    } else if (step.kind !== 'up') {
      await Promise.all(sent.splice(0));
      await (step.kind === 'down' ? pointer.down(x, y) : pointer.move(x, y));
      await log.event('OnNewLetter', from, letters[taken++]);
    } else {
      await Promise.all(sent.splice(0));
      await pointer.up(x, y);
      await log.event('OnCheckWord', from);
    }
  }
}

let server;
const browsers = [];

/// A browser with a fresh profile of its own and the given screen; closed after the tests.
async function openBrowser(screen) {
  const executablePath = process.env.CHROMIUM || execFileSync('sh', ['-c', 'command -v chromium'], { encoding: 'utf8' }).trim();
  const args = ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
                '--disable-component-update', '--disable-sync'];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  const profile = mkdtempSync(join(tmpdir(), 'spellrace-browser-'));
  const context = await chromium.launchPersistentContext(profile, { executablePath, headless: true, args, ...screen });
  const entry = { context, profile };
  browsers.push(entry);
  const close = async () => {
    browsers.splice(browsers.indexOf(entry), 1);
    await context.close();
    rmSync(profile, { recursive: true, force: true });
  };
  return { context, close, page: context.pages()[0] || (await context.newPage()) };
}

before(async () => {
  server = await serve();
});

after(async () => {
  for (const { context, profile } of browsers.splice(0)) {
    await context.close();
    rmSync(profile, { recursive: true, force: true });
  }
  await server?.stop();
});

test('a desktop browser plays with the mouse and the keys, and lays the pad out again when resized', async () => {
  const { page, close: closeBrowser } = await openBrowser({ viewport: { width: 1000, height: 700 } });
  const log = new Console(page);
  await page.goto(server.url + '?trace=1&seed=9&level=1');
  await log.next((l) => l.scene === 'Level1', 0, 'Level1 to open');
  let from = log.trace.length;
  await tapMiddle(page, mouse(page));
  await log.event('OnGameStart', from);

  from = log.trace.length;
  await spell(page, mouse(page), log, 'CAT');
  await log.event('OnMovePlayer', from);

  // A narrower window: the canvas is drawn at its new size and the pad's dots are found where they
  // are drawn now.
  const before = await page.evaluate(() => document.getElementById('canvas').width);
  await page.setViewportSize({ width: 600, height: 900 });
  await page.waitForFunction((w) => document.getElementById('canvas').width !== w, before, { timeout: kWaitMs });
  from = log.trace.length;
  await spell(page, mouse(page), log, 'ACT');
  await log.event('OnMovePlayer', from);

  // Letter keys pick the dots, Enter submits.
  from = log.trace.length;
  for (const key of ['S', 'A', 'T']) await page.keyboard.press(key);
  await page.keyboard.press('Enter');
  await log.event('OnCheckWord', from);
  await log.event('OnMovePlayer', from);
  assert.deepEqual(log.errors, []);
  await closeBrowser();
});

test('a phone wins Level 1 by touch, keeps its progress and starts offline', async () => {
  const { context, page } = await openBrowser({ viewport: { width: 390, height: 844 }, deviceScaleFactor: 2, hasTouch: true, isMobile: true });
  const cdp = await context.newCDPSession(page);
  let log = new Console(page);

  await page.goto(server.url + '?trace=1&seed=5');
  await log.next((l) => l.scene === 'Level1', 0, 'Level1 to open');
  let from = log.trace.length;
  await tapMiddle(page, finger(cdp));
  await log.event('OnGameStart', from);

  // Spell the level's words one after the other, each once the last one's boxes are on the stack,
  // until the stack is taller than what the track's obstacles take; what is left carries the runner
  // over the level-end area.
  const needed = level1.player.obstacles.reduce((sum, o) => sum + o.nbrboxes, 0) + 1;
  let boxes = 0, shot = null;
  for (const word of level1.words.split(',')) {
    if (boxes >= needed) break;
    from = log.trace.length;
    await spell(page, finger(cdp), log, word);
    await log.event('OnMovePlayer', from);
    boxes += word.length;
    if (!shot) {
      const sound = await page.evaluate(() => ({ state: Module.spellraceAudio?.ctx.state, queuedUntil: Module.spellraceAudio?.next ?? 0 }));
      assert.equal(sound.state, 'running', 'the first touch did not start the sound');
      assert.ok(sound.queuedUntil > 0, 'no sound was queued');
      await loseAndRestoreContext(page);
      shot = await page.screenshot();
    }
  }
  const outcome = await log.next((l) => l.outcome !== undefined, 0, 'the outcome');
  assert.equal(log.trace.filter((l) => l.scene !== undefined).length, 2, 'the race started over');
  assert.deepEqual(log.reports.map((r) => [r.report, r.completed]), [['level_started', undefined], ['level_finished', true]],
                   'the analytics reports on the console');
  assert.equal(outcome.line.outcome, 'win');
  assert.equal(outcome.line.level, 'Level1');
  const saved = await log.next((l) => l.store === 'set' && l.key === 'CURRENT_LEVEL', 0, 'the level to be stored');
  assert.equal(saved.line.value, 2);
  // The save has been written back to IndexedDB once the page counts a write after it.
  await page.waitForFunction(() => Module.spellraceWrites > 0, null, { timeout: kWaitMs });

  // Hiding the page writes the progress back once more and silences the game.
  const hidden = await page.evaluate(() => {
    const writes = Module.spellraceWrites;
    Object.defineProperty(document, 'hidden', { value: true, configurable: true });
    Object.defineProperty(document, 'visibilityState', { value: 'hidden', configurable: true });
    document.dispatchEvent(new Event('visibilitychange'));
    return writes;
  });
  await page.waitForFunction((writes) => Module.spellraceWrites > writes, hidden, { timeout: kWaitMs });
  await page.waitForFunction(() => Module.spellraceAudio.ctx.state === 'suspended', null, { timeout: kWaitMs });

  // The race as drawn is a picture, not one flat colour.
  const colours = await distinctColours(context, shot);
  assert.ok(colours > 200, `the race's screenshot has only ${colours} colours`);

  assert.deepEqual(log.errors, []);

  // A reload opens the next level from the kept progress.
  log = new Console(page);
  await page.reload();
  await log.next((l) => /^Level/.test(l.scene ?? ''), 0, 'a level to open').then(({ line }) => assert.equal(line.scene, 'Level2'));
  await page.evaluate(() => navigator.serviceWorker.ready);
  assert.deepEqual(log.errors, []);

  // With the server gone the installed copy still starts the game.
  await server.stop();
  server = null;
  const offline = new Console(page);
  await page.reload();
  await offline.next((l) => /^Level/.test(l.scene ?? ''), 0, 'a level to open offline').then(({ line }) => assert.equal(line.scene, 'Level2'));
  assert.ok(await page.evaluate(() => navigator.serviceWorker.controller !== null), 'the offline page is not the worker\'s');
  assert.deepEqual(offline.errors, []);
});

test('a scale of any size in the address gives a canvas within the caps', async () => {
  const { page, close: closeBrowser } = await openBrowser({ viewport: { width: 390, height: 844 }, deviceScaleFactor: 3 });
  const kMaxDrawnPixels = 1.2e6, kMaxRenderScale = 2, kMinRenderScale = 0.25;
  for (const scale of ['1000', '1e308', '1e-9']) {
    const log = new Console(page);
    await page.goto(server.url + `?trace=1&level=1&scale=${scale}`);
    await log.next((l) => l.scene === 'Level1', 0, 'Level1 to open');
    const canvas = await page.evaluate(() => {
      const c = document.getElementById('canvas');
      const r = c.getBoundingClientRect();
      return { width: c.width, height: c.height, cssWidth: r.width, cssHeight: r.height };
    });
    assert.ok(canvas.width * canvas.height <= kMaxDrawnPixels * 1.01, `scale ${scale}: a ${canvas.width} × ${canvas.height} canvas`);
    for (const side of ['width', 'height']) {
      const perCss = canvas[side] / canvas[side === 'width' ? 'cssWidth' : 'cssHeight'];
      assert.ok(perCss <= kMaxRenderScale + 0.01 && perCss >= kMinRenderScale - 0.01, `scale ${scale}: ${perCss} drawn pixels per CSS pixel`);
    }
    assert.deepEqual(log.errors, []);
  }
  await closeBrowser();
});

/// The browser takes the canvas's WebGL context away and later gives it back, as it may when a phone
/// runs short of graphics memory; resolves once a few frames have been drawn in the new one.
async function loseAndRestoreContext(page) {
  await page.evaluate(() => new Promise((resolve) => {
    const canvas = document.getElementById('canvas');
    const lose = canvas.getContext('webgl2').getExtension('WEBGL_lose_context');
    canvas.addEventListener('webglcontextlost', () => requestAnimationFrame(() => lose.restoreContext()), { once: true });
    canvas.addEventListener('webglcontextrestored', () => resolve(), { once: true });
    lose.loseContext();
  }));
  for (let i = 0; i < 3; ++i) await nextFrame(page);
}

/// How many distinct colours (to 4 bits a channel) a PNG screenshot holds, counted by the browser.
async function distinctColours(context, png) {
  assert.ok(png, 'no screenshot of the race was taken');
  const page = await context.newPage();
  const count = await page.evaluate(async (data) => {
    const image = new Image();
    image.src = 'data:image/png;base64,' + data;
    await image.decode();
    const canvas = new OffscreenCanvas(image.width, image.height);
    const g = canvas.getContext('2d');
    g.drawImage(image, 0, 0);
    const pixels = g.getImageData(0, 0, image.width, image.height).data;
    const seen = new Set();
    for (let i = 0; i < pixels.length; i += 4) seen.add(((pixels[i] >> 4) << 8) | ((pixels[i + 1] >> 4) << 4) | (pixels[i + 2] >> 4));
    return seen.size;
  }, png.toString('base64'));
  await page.close();
  return count;
}
