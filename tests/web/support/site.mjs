// The built site served from this machine, as the page tests and benchmarks load it.
import { spawn } from 'node:child_process';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';

export const root = join(dirname(fileURLToPath(import.meta.url)), '..', '..', '..');
export const site = process.env.SPELLRACE_SITE || join(root, 'build-web', 'site');

/// The folder `dir` (the built site by default) on a free port of this machine; resolves to
/// { url, stop, requests }, `requests` the server's log so far: { method, path, status, bytes } each.
export function serve(dir = site) {
  const server = spawn(process.execPath, [join(root, 'web', 'serve.mjs'), dir, '--log'], { stdio: ['ignore', 'pipe', 'inherit'] });
  const requests = [];
  let url = null, text = '';
  return new Promise((resolve, reject) => {
    server.once('error', reject);
    server.stdout.on('data', (chunk) => {
      text += chunk.toString();
      const lines = text.split('\n');
      text = lines.pop();
      for (const line of lines) {
        if (url === null) {
          url = line.trim().replace('localhost', '127.0.0.1');
          resolve({ url, stop, requests });
          continue;
        }
        const [method, path, status, bytes] = line.split(' ');
        requests.push({ method, path, status: Number(status), bytes: Number(bytes) });
      }
    });
  });

  function stop() {
    return new Promise((done) => {
      if (server.exitCode !== null) return done();
      server.once('exit', done);
      server.kill();
    });
  }
}
