// What a phone downloads on its first visit to the built site: every file the server sent with a body,
// to the page and to its service worker alike, from the first request until the offline copy is
// whole, each counted at the size it travels in (its precompressed copy, a PNG as it stands).
import { existsSync, statSync } from 'node:fs';
import { join } from 'node:path';
import { open } from './engines.mjs';
import { waitInPage } from './play.mjs';
import { serve, site } from './site.mjs';

const kPhone = { width: 390, height: 844, dpr: 2 };

/// The size of `name` in the site as sent in `suffix` (".gz", ".br"), or as it stands without that copy.
const sentSize = (dir, name, suffix) => statSync(existsSync(join(dir, name + suffix)) ? join(dir, name + suffix) : join(dir, name)).size;

/// A first visit in a fresh Chromium: resolves to { files: [{ name, gzip, brotli }] by name, gzip, brotli } (bytes).
export async function firstVisit(dir = site) {
  const server = await serve(dir);
  const tab = await open('chromium', kPhone);
  try {
    await tab.goto(server.url);
    await waitInPage(tab, () => Module.offlineReady === true, undefined, 'the offline copy to be kept');
    const sent = server.requests.filter((r) => r.method === 'GET' && r.status === 200)
      .map((r) => decodeURIComponent(new URL(r.path, server.url).pathname).slice(1) || 'index.html');
    const files = [...new Set(sent)].sort()
      .map((name) => ({ name, gzip: sentSize(dir, name, '.gz'), brotli: sentSize(dir, name, '.br') }));
    const total = (key) => files.reduce((sum, file) => sum + file[key], 0);
    return { files, gzip: total('gzip'), brotli: total('brotli') };
  } finally {
    await tab.close();
    await server.stop();
  }
}
