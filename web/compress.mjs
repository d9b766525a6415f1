// Precompresses the built site's files: `node compress.mjs SITE_DIR` writes NAME.gz (gzip, made by
// zopfli, a few percent smaller than zlib's best) and NAME.br (brotli, quality 11) beside each file
// worth it, for the server to send to browsers that take them. Copies already newer than their file
// are kept; PNG files are compressed already.
import { execFileSync } from 'node:child_process';
import { readdirSync, readFileSync, statSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { brotliCompressSync, constants } from 'node:zlib';

const site = process.argv[2];
const kinds = [
  ['.gz', (data, path) => execFileSync('zopfli', ['-c', path], { maxBuffer: 4 * data.length + 65536 })],
  ['.br', (data) => brotliCompressSync(data, { params: { [constants.BROTLI_PARAM_QUALITY]: 11, [constants.BROTLI_PARAM_SIZE_HINT]: data.length } })],
];

for (const name of readdirSync(site)) {
  if (/\.(gz|br|png)$/.test(name)) continue;
  const path = join(site, name);
  const info = statSync(path);
  if (!info.isFile()) continue;
  let data = null;
  for (const [suffix, compress] of kinds) {
    let copy = null;
    try { copy = statSync(path + suffix); } catch { /* not made yet */ }
    if (copy && copy.mtimeMs >= info.mtimeMs) continue;
    data ??= readFileSync(path);
    writeFileSync(path + suffix, compress(data, path));
  }
}
