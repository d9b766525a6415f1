// Lighthouse's audit of the page as a phone loads it (mobile defaults, DevTools throttling, Chromium):
// full marks in the categories that do not depend on how fast this machine is: accessibility, best
// practices and SEO. (Its performance score is a timing: bench/run.sh prints it.)
//
// SPELLRACE_SITE names the built site (build-web/site); CHROMIUM the browser (default: chromium on PATH).
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { audit, shortfalls } from './support/lighthouse.mjs';
import { serve } from './support/site.mjs';

const kCategories = ['accessibility', 'best-practices', 'seo'];

test('the page has full marks in accessibility, best practices and SEO', async () => {
  const server = await serve();
  try {
    const lhr = await audit(server.url, kCategories);
    assert.deepEqual(lhr.runtimeError, undefined, 'the audit did not run');
    for (const category of kCategories)
      assert.equal(lhr.categories[category].score, 1, `${category}: ${shortfalls(lhr, category).join('; ')}`);
  } finally {
    await server.stop();
  }
});
