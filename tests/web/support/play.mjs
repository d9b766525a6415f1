// Playing the page through a tab of engines.mjs: its trace read from the page (?trace=1 keeps every
// line the game prints in Module.trace), taps and spelled words, the context lost and given back.
// Every wait is on what the game itself reports, never on a sleep.
import assert from 'node:assert/strict';

export const kWaitMs = 60000;  // the longest any one awaited happening may take on a software renderer
const kPollMs = 20;

/// The game's printed lines since the page was loaded (`lines`), and of them the trace lines (with
/// "frame") and the analytics reports (with "report"). One is made after each load: a reload starts an empty trace.
export class PageTrace {
  constructor(tab) {
    this.tab = tab;
    this.lines = [];
    this.trace = [];
    this.reports = [];
  }

  /// Takes in the lines printed since the last look.
  async poll() {
    const lines = await this.tab.evaluate((from) => (typeof Module === 'object' && Module.trace ? Module.trace.slice(from) : []), this.lines.length);
    for (const text of lines) {
      this.lines.push(text);
      if (!text.startsWith('{"')) continue;
      const line = JSON.parse(text);
      if (line.report) this.reports.push(line);
      if (line.frame === undefined) continue;
      this.trace.push(line);
      if (process.env.SPELLRACE_SHOW_TRACE) console.log(text);
    }
  }

  /// Resolves with the first trace line from index `from` on that satisfies `match`.
  async next(match, from = 0, what = 'a trace line') {
    const deadline = Date.now() + kWaitMs;
    for (let seen = from; ;) {
      for (; seen < this.trace.length; ++seen)
        if (match(this.trace[seen])) return { line: this.trace[seen], index: seen };
      if (Date.now() > deadline) throw new Error(`waited ${kWaitMs / 1000} s for ${what} (${this.tab.engine})`);
      await new Promise((done) => setTimeout(done, kPollMs));
      await this.poll();
    }
  }

  event(name, from, payload) {
    return this.next((l) => l.event === name && (payload === undefined || l.payload === payload), from, name);
  }

  /// The number of trace lines read so far, after a look at the page.
  async mark() {
    await this.poll();
    return this.trace.length;
  }
}

/// Resolves once `predicate(arg)` holds in the page (polled; it may return a promise).
export async function waitInPage(tab, predicate, arg, what) {
  const deadline = Date.now() + kWaitMs;
  while (!(await tab.evaluate(predicate, arg))) {
    if (Date.now() > deadline) throw new Error(`waited ${kWaitMs / 1000} s for ${what} (${tab.engine})`);
    await new Promise((done) => setTimeout(done, kPollMs));
  }
}

const canvasBox = (tab) => tab.evaluate(() => {
  const r = document.getElementById('canvas').getBoundingClientRect();
  return [r.left, r.top, r.width, r.height];
});

/// A tap (or click) in the middle of the canvas.
export async function tapMiddle(tab) {
  const [left, top, width, height] = await canvasBox(tab);
  await tab.pointer.down(left + width / 2, top + height / 2);
  await tab.pointer.up(left + width / 2, top + height / 2);
}

/// A tap at a point the game gives in its drawn pixels from the bottom left ({ width, height, x, y }).
export async function tapDrawn(tab, point) {
  const [left, top, width, height] = await canvasBox(tab);
  const x = left + (point.x * width) / point.width, y = top + ((point.height - point.y) * height) / point.height;
  await tab.pointer.down(x, y);
  await tab.pointer.up(x, y);
}

/// Spells `word` by dragging the tab's pointer over the dots: the game says where it draws them. Each
/// arrival on the next letter's dot waits until the game took the letter, the release until it checked
/// the word; the moves in between are sent without waiting for the game, as a quick finger gives them.
export async function spell(tab, log, word) {
  const gesture = JSON.parse(await tab.evaluate((w) => Module.ccall('SpellraceGesture', 'string', ['string'], [w]), word));
  assert.ok(gesture.steps, `the pad cannot spell ${word}`);
  const box = await canvasBox(tab);
  const css = (s) => [box[0] + (s.x * box[2]) / gesture.width, box[1] + ((gesture.height - s.y) * box[3]) / gesture.height];
  const letters = [...word];
  let taken = 0;
  for (const step of gesture.steps) {
    const [x, y] = css(step);
    if (step.kind === 'move' && !(step.dot !== null && step.dot === letters[taken])) {
      await tab.pointer.move(x, y);
      continue;
    }
    const from = await log.mark();
    if (step.kind === 'up') {
      await tab.pointer.up(x, y);
      await log.event('OnCheckWord', from);
    } else {
      await (step.kind === 'down' ? tab.pointer.down(x, y) : tab.pointer.move(x, y));
      await log.event('OnNewLetter', from, letters[taken++]);
    }
  }
}

/// The browser takes the canvas's WebGL context away and later gives it back, as it may when a phone
/// runs short of graphics memory; resolves once a few frames have been drawn in the new one.
export async function loseAndRestoreContext(tab) {
  await tab.evaluate(() => new Promise((resolve) => {
    const canvas = document.getElementById('canvas');
    const lose = canvas.getContext('webgl2').getExtension('WEBGL_lose_context');
    canvas.addEventListener('webglcontextlost', () => requestAnimationFrame(() => lose.restoreContext()), { once: true });
    canvas.addEventListener('webglcontextrestored', () => {
      let frames = 3;
      const next = () => (--frames > 0 ? requestAnimationFrame(next) : resolve());
      requestAnimationFrame(next);
    }, { once: true });
    lose.loseContext();
  }));
}

/// The page as a phone's browser leaves it hidden (another app in front): resolves once the game
/// wrote its progress back once more.
export async function hidePage(tab) {
  const writes = await tab.evaluate(() => {
    const writes = Module.spellraceWrites;
    Object.defineProperty(document, 'hidden', { value: true, configurable: true });
    Object.defineProperty(document, 'visibilityState', { value: 'hidden', configurable: true });
    document.dispatchEvent(new Event('visibilitychange'));
    return writes;
  });
  await waitInPage(tab, (w) => Module.spellraceWrites > w, writes, 'the progress to be written back on hiding');
}

/// Runs `read(g, image, arg)` in the page on the PNG screenshot `png` drawn into a 2D canvas context
/// `g` (the screenshot's pixels, `image` its size) and resolves with what it returns. `read` goes to
/// the page as its source text, so it uses nothing but its arguments and the page's globals.
export function readScreenshot(tab, png, read, arg) {
  return tab.evaluate(async ({ data, source, arg }) => {
    const image = new Image();
    image.src = 'data:image/png;base64,' + data;
    await image.decode();
    const canvas = document.createElement('canvas');
    canvas.width = image.width;
    canvas.height = image.height;
    const g = canvas.getContext('2d');
    g.drawImage(image, 0, 0);
    return (0, eval)(`(${source})`)(g, image, arg);
  }, { data: png.toString('base64'), source: read.toString(), arg });
}

/// How many distinct colours (to 4 bits a channel) a PNG screenshot holds, counted by the page.
export function distinctColours(tab, png) {
  assert.ok(png, 'no screenshot of the race was taken');
  return readScreenshot(tab, png, (g, image) => {
    const pixels = g.getImageData(0, 0, image.width, image.height).data;
    const seen = new Set();
    for (let i = 0; i < pixels.length; i += 4) seen.add(((pixels[i] >> 4) << 8) | ((pixels[i + 1] >> 4) << 4) | (pixels[i + 2] >> 4));
    return seen.size;
  });
}
