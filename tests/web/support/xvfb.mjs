// A virtual X display for the browsers that draw WebGL2 only in a real window (Firefox, WebKit):
// started on a free display number, stopped with the tests that use it.
import { spawn } from 'node:child_process';

/// Starts Xvfb; resolves to { display, stop } once it accepts windows.
export function startXvfb() {
  // -displayfd: Xvfb picks a free display itself and writes its number once it is ready.
  const xvfb = spawn('Xvfb', ['-displayfd', '3', '-screen', '0', '1280x1024x24', '-nolisten', 'tcp'],
                     { stdio: ['ignore', 'ignore', 'ignore', 'pipe'] });
  return new Promise((resolve, reject) => {
    let text = '';
    xvfb.once('error', reject);
    xvfb.once('exit', (code) => reject(new Error(`Xvfb exited with ${code} before it was ready`)));
    xvfb.stdio[3].on('data', (chunk) => {
      text += chunk.toString();
      if (!text.includes('\n')) return;
      xvfb.removeAllListeners('exit');
      resolve({
        display: ':' + text.trim(),
        stop: () => new Promise((done) => {
          if (xvfb.exitCode !== null) return done();
          xvfb.once('exit', done);
          xvfb.kill();
        }),
      });
    });
  });
}
