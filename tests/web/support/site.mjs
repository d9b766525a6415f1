// The built site served from this machine, as the page tests and benchmarks load it.
import { spawn } from 'node:child_process';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';

export const root = join(dirname(fileURLToPath(import.meta.url)), '..', '..', '..');
export const site = process.env.SPELLRACE_SITE || join(root, 'build-web', 'site');

/// The folder `dir` (the built site by default) on a free port of this machine; resolves to { url, stop }.
export function serve(dir = site) {
  const server = spawn(process.execPath, [join(root, 'web', 'serve.mjs'), dir], { stdio: ['ignore', 'pipe', 'inherit'] });
  return new Promise((resolve, reject) => {
    server.once('error', reject);
    server.stdout.once('data', (line) => {
      const url = line.toString().trim().replace('localhost', '127.0.0.1');
      const stop = () => new Promise((done) => {
        if (server.exitCode !== null) return done();
        server.once('exit', done);
        server.kill();
      });
      resolve({ url, stop });
    });
  });
}
