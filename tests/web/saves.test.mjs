// The page's saved game in Chromium: one tab plays on it at a time and takes it over only by the
// player's choice; a write the browser aborts is told once and tried again at the next save; a browser
// whose IndexedDB is missing, throws or never answers still starts the game, without saving, and says
// so; a folder where the progress file belongs is set aside; a settings switch is written back at once.
// Every wait is on what the page reports.
//
// SPELLRACE_SITE names the built site (build-web/site); CHROMIUM the browser (default: chromium on PATH).
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { open } from './support/engines.mjs';
import { PageTrace, hidePage, kWaitMs, waitInPage } from './support/play.mjs';
import { serve } from './support/site.mjs';

const kPhone = { width: 390, height: 844, dpr: 1, touch: false };

let server;

before(async () => {
  server = await serve();
});

after(async () => {
  await server?.stop();
});

/// Another tab of the same browser as `tab` (so of the same saved game), as engines.mjs makes tabs.
async function secondTab(tab) {
  const page = await tab.context.newPage();
  const errors = [];
  page.on('console', (m) => { if (m.type() === 'error') errors.push(m.text()); });
  page.on('pageerror', (e) => errors.push(e.message));
  return { engine: tab.engine, page, errors, goto: (url) => page.goto(url), evaluate: (fn, arg) => page.evaluate(fn, arg) };
}

/// The program's error output, which the page's console shows as warnings.
function warnings(tab) {
  const seen = [];
  tab.page.on('console', (m) => { if (m.type() === 'warning') seen.push(m.text()); });
  return seen;
}

/// Resolves with the name of the first level the freshly loaded tab opens.
async function openedLevel(tab) {
  const { line } = await new PageTrace(tab).next((l) => /^Level/.test(l.scene ?? ''), 0, 'a level to open');
  return line.scene;
}

/// The page as the browser tells it that it is hidden, for a tab that is not to write: resolves at once.
const hideWithoutWriting = (tab) => tab.evaluate(() => {
  Object.defineProperty(document, 'hidden', { value: true, configurable: true });
  document.dispatchEvent(new Event('visibilitychange'));
});

/// Resolves once the page's count `name` (Module.spellraceWrites or spellraceWriteFailures) is above `than`.
const countAbove = (tab, name, than) => waitInPage(tab, ([n, t]) => Module[n] > t, [name, than], `${name} above ${than}`);

/// Every record of the saved game as IndexedDB holds it: key → { mode, text } (text for files).
const records = (tab) => tab.evaluate(() => new Promise((resolve, reject) => {
  const request = indexedDB.open('/data', 21);
  request.onupgradeneeded = () => request.result.createObjectStore('FILE_DATA').createIndex('timestamp', 'timestamp');
  request.onerror = () => reject(request.error);
  request.onsuccess = () => {
    const db = request.result, out = {};
    db.transaction(['FILE_DATA']).objectStore('FILE_DATA').openCursor().onsuccess = (event) => {
      const cursor = event.target.result;
      if (!cursor) {
        db.close();
        resolve(out);
        return;
      }
      const v = cursor.value;
      out[cursor.key] = v && v.mode !== undefined ? { mode: v.mode, text: v.contents ? new TextDecoder().decode(v.contents) : null } : v;
      cursor.continue();
    };
  };
}));

const levelStarts = (analytics) => analytics.text.split('\n').filter((line) => line.includes('"level_started"')).length;

test('a second tab waits until the player takes the game over, and the first then writes no more', async () => {
  const first = await open('chromium', kPhone);
  try {
    await first.goto(server.url + '?trace=1&seed=3');
    await openedLevel(first);
    await hidePage(first);

    const second = await secondTab(first);
    await second.goto(server.url + '?trace=1&seed=4');
    await second.page.locator('#here').waitFor({ state: 'visible', timeout: kWaitMs });
    assert.match(await second.page.textContent('#message'), /open in another tab/);
    assert.equal(await second.evaluate(() => !!Module.calledRun), false, 'the second tab started a game');

    await second.page.click('#here');
    await openedLevel(second);
    await first.page.locator('#here').waitFor({ state: 'visible', timeout: kWaitMs });
    assert.match(await first.page.textContent('#message'), /now open in another tab/);

    // The second tab writes over what it read, the first tab's write included; the first writes nothing.
    await hidePage(second);
    const firstWrites = await first.evaluate(() => Module.spellraceWrites);
    await hideWithoutWriting(first);
    assert.equal(await first.evaluate(() => Module.spellraceWrites), firstWrites);
    assert.equal(levelStarts((await records(second))['/data/analytics.jsonl']), 2, 'the analytics of both tabs\' games');
    assert.deepEqual([...first.errors, ...second.errors], []);
  } finally {
    await first.close();
  }
});

test('a write the browser aborts is told once, and the next save lands', async () => {
  const tab = await open('chromium', kPhone);
  try {
    // What a full quota does: the transaction of a write ends in "abort", its puts never land.
    await tab.context.addInitScript(() => {
      window.failWrites = false;
      const put = IDBObjectStore.prototype.put;
      IDBObjectStore.prototype.put = function (...args) {
        const request = put.apply(this, args);
        const transaction = this.transaction;
        if (window.failWrites) queueMicrotask(() => { try { transaction.abort(); } catch { /* ended */ } });
        return request;
      };
    });
    await tab.goto(server.url + '?trace=1&seed=3');
    await openedLevel(tab);
    await tab.evaluate(() => { window.failWrites = true; });

    await hideWithoutWriting(tab);
    await countAbove(tab, 'spellraceWriteFailures', 0);
    assert.match(await tab.page.textContent('#notice'), /could not be saved/);
    await tab.page.click('#notice');
    await hideWithoutWriting(tab);
    await countAbove(tab, 'spellraceWriteFailures', 1);
    assert.equal(await tab.page.isVisible('#notice'), false, 'the failure was told twice');

    await tab.evaluate(() => { window.failWrites = false; });
    await hidePage(tab);
    assert.equal(levelStarts((await records(tab))['/data/analytics.jsonl']), 1);
    assert.deepEqual(tab.errors, []);
  } finally {
    await tab.close();
  }
});

test('without a usable IndexedDB the game starts without saving and says so', async () => {
  const cases = [
    { name: 'no IndexedDB', init: () => Object.defineProperty(window, 'indexedDB', { value: undefined, configurable: true }) },
    { name: 'an open that throws',
      init: () => { IDBFactory.prototype.open = () => { throw new DOMException('The user denied access.', 'SecurityError'); }; } },
    { name: 'an open that never answers', init: () => { IDBFactory.prototype.open = () => ({}); } },
  ];
  for (const c of cases) {
    const tab = await open('chromium', kPhone);
    try {
      await tab.context.addInitScript(c.init);
      await tab.goto(server.url + '?trace=1&seed=3');
      assert.equal(await openedLevel(tab), 'Level1', c.name);
      assert.match(await tab.page.textContent('#notice'), /cannot be saved/, c.name);
      await hideWithoutWriting(tab);
      assert.deepEqual(await tab.evaluate(() => [Module.spellraceWrites, Module.spellraceWriteFailures]), [0, 0], c.name);
      assert.deepEqual(tab.errors, [], c.name);
    } finally {
      await tab.close();
    }
  }
});

test('a folder where the progress file belongs is set aside and the game starts', async () => {
  const tab = await open('chromium', kPhone);
  try {
    const said = warnings(tab);
    await tab.goto(server.url + 'no-page-here');  // the site's origin, without the game
    await tab.evaluate(() => new Promise((resolve, reject) => {
      const request = indexedDB.open('/data', 21);
      request.onupgradeneeded = () => request.result.createObjectStore('FILE_DATA').createIndex('timestamp', 'timestamp');
      request.onsuccess = () => {
        const transaction = request.result.transaction(['FILE_DATA'], 'readwrite');
        transaction.objectStore('FILE_DATA').put({ timestamp: new Date(), mode: 0o40755 }, '/data/progress.json');
        transaction.oncomplete = () => { request.result.close(); resolve(); };
        transaction.onabort = () => reject(transaction.error);
      };
      request.onerror = () => reject(request.error);
    }));

    await tab.goto(server.url + '?trace=1&seed=3');
    assert.equal(await openedLevel(tab), 'Level1');
    await hidePage(tab);
    const saved = await records(tab);
    const aside = Object.keys(saved).filter((key) => key.startsWith('/data/progress.json.damaged-'));
    assert.equal(aside.length, 1, Object.keys(saved).join(', '));
    assert.ok(!saved['/data/progress.json'] || saved['/data/progress.json'].text !== null, 'progress.json is still a folder');
    assert.ok(said.some((w) => w.includes('/data/progress.json is a folder; kept as /data/progress.json.damaged-')), said.join('\n'));
  } finally {
    await tab.close();
  }
});

test('a settings switch reaches IndexedDB at once, with the page still shown', async () => {
  const tab = await open('chromium', kPhone);
  try {
    await tab.goto(server.url + '?trace=1&seed=3');
    const log = new PageTrace(tab);
    await log.next((l) => /^Level/.test(l.scene ?? ''), 0, 'a level to open');
    const writes = await tab.evaluate(() => Module.spellraceWrites);
    await tab.page.keyboard.press('Control+M');
    await log.next((l) => l.setting === 'sound', 0, 'the sound to be switched');
    await countAbove(tab, 'spellraceWrites', writes);
    assert.match((await records(tab))['/data/settings.json']?.text ?? '', /"sound": 0/);
    assert.deepEqual(tab.errors, []);
  } finally {
    await tab.close();
  }
});
