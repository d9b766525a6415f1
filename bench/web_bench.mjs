// Benchmarks of the web version, printed as rows of bench/run.sh's table:
//   Web/level12/headless/{native,wasm-node}  Level 12 played by the bot headless (quick pace, seed 12),
//                                            the desktop binary and the WebAssembly one under node; one run each
//   Web/level12/page-dpr{1,2}/frame          the page in headless Chromium (software renderer) at a 390 × 844
//                                            phone screen, the bot playing: mean time between drawn frames
//   Web/page/first-frame                     navigation to the first drawn frame, a fresh profile
//   Web/level12/page-dpr2-cpu4x/frame        the same phone at two device pixels per CSS pixel with the CPU
//                                            slowed 4× (DevTools' throttling): the drawn-pixel scale adapts
//   Web/page/download                        what a first visit downloads (the page's and its service worker's
//                                            fetches), gzipped and brotli-compressed
//   Web/page/lighthouse-performance          Lighthouse's Performance score (mobile defaults, DevTools
//                                            throttling), the median of three runs, with TBT, LCP, CLS and
//                                            Speed Index of that run
//
// usage: node web_bench.mjs NATIVE_BINARY WEB_BUILD_DIR
import { spawn, spawnSync, execFileSync } from 'node:child_process';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';

const root = join(dirname(fileURLToPath(import.meta.url)), '..');
const { chromium } = await import(pathToFileURL(join(root, 'tests', 'web', 'node_modules', 'playwright-core', 'index.mjs')));
const { audit } = await import(pathToFileURL(join(root, 'tests', 'web', 'support', 'lighthouse.mjs')));
const { firstVisit } = await import(pathToFileURL(join(root, 'tests', 'web', 'support', 'download.mjs')));
const [native, webBuild] = process.argv.slice(2).map((p) => resolve(p));
const kPageSeconds = 6;

// A row in the columns of bench/run.sh's table. Only this tree is measured, once: "before" and the
// ratio are "-", and the one figure stands in the after column.
function row(name, ms, notes) {
  rowOf(name, `${ms >= 100 ? ms.toFixed(0) : ms >= 10 ? ms.toFixed(1) : ms.toFixed(2)} ms`, notes);
}

function rowOf(name, figure, notes) {
  console.log(`${name.padEnd(46)} ${'-'.padStart(21)} ${figure.padStart(21)} ${'-'.padStart(7)}  ${notes}`);
}

/// Wall time of one headless game in a scratch folder.
function playHeadless(command) {
  const dir = mkdtempSync(join(tmpdir(), 'spellrace-bench-'));
  try {
    const start = process.hrtime.bigint();
    const run = spawnSync(command[0], [...command.slice(1), '--headless', '--autoplay', '--quiet', '--level', '12', '--seed', '12',
                                       '--store', 'p.json', '--analytics', 'a.jsonl'], { cwd: dir, encoding: 'utf8' });
    const ms = Number(process.hrtime.bigint() - start) / 1e6;
    // A game ends won (0) or lost (1); anything else is no game to time.
    if (run.error) throw run.error;
    if (run.status !== 0 && run.status !== 1) throw new Error(`${command.join(' ')} ended with ${run.status ?? run.signal}: ${run.stderr.trim()}`);
    return { ms, summary: run.stdout.trim().split('\n').pop() };
  } finally {
    rmSync(dir, { recursive: true, force: true });
  }
}

const desktop = playHeadless([native]);
const wasm = playHeadless([process.execPath, join(webBuild, 'spellrace.js')]);
row('Web/level12/headless/native', desktop.ms, `one run (${desktop.summary})`);
row('Web/level12/headless/wasm-node', wasm.ms, `one run, x_native=${(wasm.ms / desktop.ms).toFixed(2)} (${wasm.summary}; includes node's start)`);

const server = spawn(process.execPath, [join(root, 'web', 'serve.mjs'), join(webBuild, 'site')], { stdio: ['ignore', 'pipe', 'inherit'] });
const url = await new Promise((done) => server.stdout.once('data', (d) => done(d.toString().trim().replace('localhost', '127.0.0.1'))));
const executablePath = process.env.CHROMIUM || execFileSync('sh', ['-c', 'command -v chromium'], { encoding: 'utf8' }).trim();
const args = ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking', '--disable-component-update', '--disable-sync'];
if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');

async function phone(dpr, measure) {
  const profile = mkdtempSync(join(tmpdir(), 'spellrace-bench-profile-'));
  const context = await chromium.launchPersistentContext(profile, {
    executablePath, headless: true, args, viewport: { width: 390, height: 844 }, deviceScaleFactor: dpr, hasTouch: true, isMobile: true });
  try {
    const page = context.pages()[0] || (await context.newPage());
    return await measure(page);
  } finally {
    await context.close();
    rmSync(profile, { recursive: true, force: true });
  }
}

/// The mean time between drawn frames over kPageSeconds, and the canvas's drawn size at the end.
const frameTimes = (page) => page.evaluate((seconds) => new Promise((resolve) => {
  const canvas = document.getElementById('canvas');
  let frames = 0;
  const start = performance.now();
  const tick = (now) => {
    ++frames;
    if (now - start < seconds * 1000) requestAnimationFrame(tick);
    else resolve({ ms: (now - start) / frames, frames, width: canvas.width, height: canvas.height });
  };
  requestAnimationFrame(tick);
}), kPageSeconds);

/// The bot playing Level 12 on the phone from its first frame on.
async function playLevel12(page) {
  await page.goto(url + '?level=12&seed=12&autoplay=1');
  await page.waitForFunction(() => performance.getEntriesByName('spellrace-first-frame').length > 0, null, { timeout: 60000 });
}

try {
  for (const dpr of [1, 2]) {
    const r = await phone(dpr, async (page) => {
      await playLevel12(page);
      return frameTimes(page);
    });
    row(`Web/level12/page-dpr${dpr}/frame`, r.ms, `mean of ${r.frames} frames, fps=${(1000 / r.ms).toFixed(1)} (drawn at ${r.width} x ${r.height})`);
  }
  const slow = await phone(2, async (page) => {
    const cdp = await page.context().newCDPSession(page);
    await cdp.send('Emulation.setCPUThrottlingRate', { rate: 4 });
    await playLevel12(page);
    // The first seconds let the scale settle; the frames after it are measured.
    await frameTimes(page);
    return frameTimes(page);
  });
  row('Web/level12/page-dpr2-cpu4x/frame', slow.ms,
      `mean of ${slow.frames} frames, fps=${(1000 / slow.ms).toFixed(1)} (CPU 4x slower; drawn at ${slow.width} x ${slow.height}, ` +
      `${(slow.width / 390).toFixed(2)} drawn pixels per CSS pixel; goal 60 fps)`);
  const first = await phone(2, async (page) => {
    await page.goto(url);
    await page.waitForFunction(() => performance.getEntriesByName('spellrace-first-frame').length > 0, null, { timeout: 60000 });
    return page.evaluate(() => performance.getEntriesByName('spellrace-first-frame')[0].startTime);
  });
  row('Web/page/first-frame', first, 'one run (navigation to the first drawn frame, dpr 2, nothing cached; goal under 3 s)');

  const visit = await firstVisit(join(webBuild, 'site'));
  const kB = (bytes) => `${(bytes / 1000).toFixed(1)} KB`;
  rowOf('Web/page/download', `${kB(visit.gzip)} gz`,
        `brotli ${kB(visit.brotli)}; ${visit.files.map((f) => `${f.name} ${kB(f.gzip)}`).join(', ')} (gzipped; goal <= 300 KB gzipped)`);

  // A run Lighthouse could not finish (a page busy to its time limit) has no score: it sorts first and
  // says why.
  const audits = [];
  for (let i = 0; i < 3; ++i) audits.push(await audit(url, ['performance']));
  const score = (a) => (a.categories.performance.score === null ? null : Math.round(a.categories.performance.score * 100));
  audits.sort((a, b) => (score(a) ?? -1) - (score(b) ?? -1));
  const median = audits[1];
  const metric = (id) => median.audits[id].displayValue ?? 'none';
  rowOf('Web/page/lighthouse-performance', score(median) === null ? 'no score' : `score ${score(median)}`,
        `median of 3 (${audits.map((a) => score(a) ?? 'none').join(', ')}; goal >= 95): ` +
        `TBT ${metric('total-blocking-time')}, LCP ${metric('largest-contentful-paint')}, CLS ${metric('cumulative-layout-shift')}, ` +
        `Speed Index ${metric('speed-index')}, FCP ${metric('first-contentful-paint')}` +
        (median.runWarnings.length ? ` [${median.runWarnings[0]}]` : ''));
} finally {
  server.kill();
}
