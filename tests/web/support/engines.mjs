// The three browser engines phones run, each behind one small interface so that one test body plays
// the page in all of them:
//   Chromium (Blink)   headless, through playwright-core; a finger through the DevTools protocol;
//   Firefox (Gecko)    firefox-esr in a window on a virtual display, through puppeteer-core; a finger
//                      through its touch screen (headless Firefox has no WebGL2);
//   WebKit             the MiniBrowser of WebKitGTK in a window on a virtual display, through its
//                      WebDriver and selenium-webdriver; the mouse (its driver's touches arrive as mouse
//                      events), and no console (the trace is read from the page).
//
// open(engine, screen) resolves to a tab:
//   { engine, touch, sound, httpCache, goto(url), reload(), evaluate(fn, arg), pointer: { down, move, up }(x, y),
//     screenshot() → PNG Buffer, errors (console errors and uncaught ones, where the driver shows them),
//     close() }
// `sound` says whether the engine plays sound on a machine without a sound card (Chromium and WebKit
// have a stand-in device; Firefox's Web Audio stays suspended there) and `httpCache` whether the
// browser's cache keeps what a page downloaded (WebKit's driven session downloads it again, even a
// file sent as immutable), with screen { width, height, dpr } in CSS pixels. CHROMIUM, FIREFOX and MINIBROWSER name the
// programs (defaults: chromium and firefox-esr on PATH, WebKitGTK's MiniBrowser).
import { spawn, execFileSync } from 'node:child_process';
import { existsSync, mkdtempSync, rmSync } from 'node:fs';
import { createServer } from 'node:net';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { startXvfb } from './xvfb.mjs';

export const kEngines = ['chromium', 'firefox', 'webkit'];
/// What a test names each engine by (node --test-name-pattern picks one).
export const kEngineNames = { chromium: 'Chromium', firefox: 'Firefox', webkit: 'WebKit' };
const kScriptTimeoutMs = 60000;

const which = (program) => execFileSync('sh', ['-c', `command -v ${program}`], { encoding: 'utf8' }).trim();

/// Opens a fresh browser of `engine` (one of kEngines) with a fresh profile.
export function open(engine, screen) {
  return { chromium: openChromium, firefox: openFirefox, webkit: openWebKit }[engine](screen);
}

async function openChromium(screen) {
  const { chromium } = await import('playwright-core');
  const executablePath = process.env.CHROMIUM || which('chromium');
  const args = ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
                '--disable-component-update', '--disable-sync'];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  const profile = mkdtempSync(join(tmpdir(), 'spellrace-chromium-'));
  const touch = screen.touch ?? true;
  const context = await chromium.launchPersistentContext(profile, {
    executablePath, headless: true, args, viewport: { width: screen.width, height: screen.height },
    deviceScaleFactor: screen.dpr, hasTouch: touch, isMobile: touch });
  const page = context.pages()[0] || (await context.newPage());
  const errors = watchConsole(page, (m) => m.type() === 'error', (m) => m.text());
  let pointer;
  if (touch) {
    const cdp = await context.newCDPSession(page);
    const send = (type, x, y) => cdp.send('Input.dispatchTouchEvent', { type, touchPoints: type === 'touchEnd' ? [] : [{ x, y, id: 1 }] });
    pointer = { down: (x, y) => send('touchStart', x, y), move: (x, y) => send('touchMove', x, y), up: () => send('touchEnd') };
  } else {
    pointer = {
      down: async (x, y) => { await page.mouse.move(x, y); await page.mouse.down(); },
      move: (x, y) => page.mouse.move(x, y),
      up: async (x, y) => { await page.mouse.move(x, y); await page.mouse.up(); },
    };
  }
  return {
    engine: 'chromium', touch, sound: true, httpCache: true, page, context, errors, pointer,
    goto: (url) => page.goto(url),
    reload: () => page.reload(),
    evaluate: (fn, arg) => page.evaluate(fn, arg),
    screenshot: () => page.screenshot(),
    close: async () => {
      await context.close();
      rmSync(profile, { recursive: true, force: true });
    },
  };
}

async function openFirefox(screen) {
  const { default: puppeteer } = await import('puppeteer-core');
  const xvfb = await startXvfb();
  try {
    const browser = await puppeteer.launch({
      browser: 'firefox', executablePath: process.env.FIREFOX || which('firefox-esr'), headless: false,
      env: { ...process.env, DISPLAY: xvfb.display }, defaultViewport: null,
      args: [`--width=${screen.width}`, `--height=${screen.height}`] });
    const page = (await browser.pages())[0] || (await browser.newPage());
    await page.setViewport({ width: screen.width, height: screen.height, deviceScaleFactor: screen.dpr, hasTouch: true, isMobile: true });
    const errors = watchConsole(page, (m) => m.type() === 'error', (m) => m.text());
    return {
      engine: 'firefox', touch: true, sound: false, httpCache: true, page, errors,
      pointer: {
        down: (x, y) => page.touchscreen.touchStart(x, y),
        move: (x, y) => page.touchscreen.touchMove(x, y),
        up: () => page.touchscreen.touchEnd(),
      },
      goto: (url) => page.goto(url),
      reload: () => page.reload(),
      evaluate: (fn, arg) => page.evaluate(fn, arg),
      screenshot: async () => Buffer.from(await page.screenshot()),
      close: async () => {
        await browser.close();
        await xvfb.stop();
      },
    };
  } catch (error) {
    await xvfb.stop();
    throw error;
  }
}

/// A free TCP port of this machine.
function freePort() {
  return new Promise((resolve, reject) => {
    const probe = createServer();
    probe.once('error', reject);
    probe.listen(0, '127.0.0.1', () => {
      const { port } = probe.address();
      probe.close(() => resolve(port));
    });
  });
}

/// WebKitGTK's MiniBrowser: in the library folder of the installed WebKitGTK.
function miniBrowser() {
  if (process.env.MINIBROWSER) return process.env.MINIBROWSER;
  const arch = execFileSync('dpkg-architecture', ['-qDEB_HOST_MULTIARCH'], { encoding: 'utf8' }).trim();
  const path = `/usr/lib/${arch}/webkit2gtk-4.1/MiniBrowser`;
  if (!existsSync(path)) throw new Error(`no MiniBrowser at ${path} (package libwebkit2gtk-4.1-0)`);
  return path;
}

async function openWebKit(screen) {
  const { Builder, Origin } = await import('selenium-webdriver');
  const xvfb = await startXvfb();
  const port = await freePort();
  // GDK_SCALE: the window's device pixels per CSS pixel.
  const driverProcess = spawn(which('WebKitWebDriver'), [`--port=${port}`, '--host=127.0.0.1'],
                              { stdio: 'ignore', env: { ...process.env, DISPLAY: xvfb.display, GDK_SCALE: String(screen.dpr) } });
  const stopAll = async () => {
    if (driverProcess.exitCode === null) {
      const exited = new Promise((done) => driverProcess.once('exit', done));
      driverProcess.kill();
      await exited;
    }
    await xvfb.stop();
  };
  try {
    const driver = await connectWebDriver(Builder, `http://127.0.0.1:${port}`, {
      browserName: 'MiniBrowser',
      'webkitgtk:browserOptions': { binary: miniBrowser(), args: ['--automation'] },
    });
    await driver.manage().setTimeouts({ script: kScriptTimeoutMs, pageLoad: kScriptTimeoutMs });
    // The toolbar keeps the window wider than a phone; the page is laid out for whatever it gets.
    await driver.manage().window().setRect({ width: screen.width, height: screen.height });
    const at = (x, y) => ({ x: Math.round(x), y: Math.round(y), origin: Origin.VIEWPORT });
    const act = (build) => build(driver.actions({ async: true })).perform();
    return {
      engine: 'webkit', touch: false, sound: true, httpCache: false, driver, errors: [],
      pointer: {
        down: (x, y) => act((a) => a.move(at(x, y)).press()),
        move: (x, y) => act((a) => a.move(at(x, y))),
        up: (x, y) => act((a) => a.move(at(x, y)).release()),
      },
      goto: (url) => driver.get(url),
      reload: () => driver.navigate().refresh(),
      evaluate: async (fn, arg) => {
        const reply = await driver.executeAsyncScript(
          `const done = arguments[arguments.length - 1];
           Promise.resolve().then(() => (${fn})(arguments[0]))
             .then((value) => done({ value }), (error) => done({ error: String(error && error.stack || error) }));`, arg);
        if (reply.error) throw new Error(reply.error);
        return reply.value;
      },
      screenshot: async () => Buffer.from(await driver.takeScreenshot(), 'base64'),
      close: async () => {
        await driver.quit();
        await stopAll();
      },
    };
  } catch (error) {
    await stopAll();
    throw error;
  }
}

/// A session of the WebDriver at `url`, once it answers (it takes a moment to start listening).
async function connectWebDriver(Builder, url, capabilities) {
  for (let attempt = 0; ; ++attempt) {
    try {
      const status = await fetch(url + '/status').then((r) => r.json());
      if (status.value?.ready !== false) break;
    } catch (error) {
      if (attempt >= 100) throw new Error(`no WebDriver at ${url}: ${error.message}`);
    }
    await new Promise((done) => setTimeout(done, 100));
  }
  return new Builder().usingServer(url).withCapabilities(capabilities).build();
}

/// Collects the page's console messages that `keep` picks, and its uncaught errors.
function watchConsole(page, keep, text) {
  const errors = [];
  page.on('console', (message) => { if (keep(message)) errors.push(text(message)); });
  page.on('pageerror', (error) => errors.push(error.message));
  return errors;
}
