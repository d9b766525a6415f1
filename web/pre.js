// Runs inside the game's program before it starts: turns the page's address into the game's options,
// and writes the saved game back (see progress.js) whenever the page is hidden or left.
(function () {
  // ?level=N&daily=D&seed=S&autoplay=1&pace=quick&trace=1 → the command-line options of the desktop game.
  // (Plain ES5 here: the compiler's JavaScript passes read it. The minifier renames every property it
  // is not told of: the runtime's own Module properties are quoted, those the page and its tests
  // share with the program are named in externs.js.)
  var query = new URLSearchParams(location.search);
  var args = [];
  var valued = ['level', 'seed', 'pace', 'think', 'per-letter'];
  for (var i = 0; i < valued.length; ++i)
    if (query.has(valued[i])) args.push('--' + valued[i], query.get(valued[i]));
  // ?daily=YYYY-MM-DD races that day's level, ?daily alone today's.
  if (query.has('daily')) args.push.apply(args, query.get('daily') ? ['--daily', query.get('daily')] : ['--daily']);
  if (query.get('autoplay') === '1') args.push('--autoplay');
  // A friend's challenge link carries a record after "#ghost="; ?ghost=best races the level's kept run.
  // The program keeps its arguments on its small stack: of a link longer than the game reads
  // (kLongestGhostLink in app/GhostLink.h) it is handed one character more, and refuses it as damaged.
  var kLongestGhostLink = 512 * 1024;
  var kLinkKey = '#ghost=';
  if (location.hash.indexOf(kLinkKey) === 0) args.push('--ghost-link', location.hash.slice(1, kLinkKey.length + kLongestGhostLink + 1));
  else if (query.get('ghost') === 'best') args.push('--ghost', 'best');
  // A link to the page opened where it is open already changes the fragment only: the page starts
  // again on a challenge link, as one newly opened on it would (what is saved goes back as it leaves).
  window.addEventListener('hashchange', function () { if (location.hash.indexOf(kLinkKey) === 0) location.reload(); });
  if (query.get('trace') === '1') {
    args.push('--trace', '/dev/stdout');
    // Every line the game prints is kept as well, for whoever reads the page without its console.
    Module.trace = [];
    Module['print'] = function (text) { Module.trace.push(text); console.log(text); };
    Module['print']('Spellrace build ' + Module.build);
  }
  if (!Module['arguments']) Module['arguments'] = args;
  var scale = parseFloat(query.get('scale'));
  if (scale > 0) Module.renderScale = scale;

  // The record of the race being played, the script a desktop game replays with --script alone.
  Module.downloadRace = function (text) {
    var link = document.createElement('a');
    link.href = URL.createObjectURL(new Blob([text], { type: 'text/plain' }));
    link.download = 'spellrace-race.script';
    document.body.appendChild(link);
    link.click();
    link.remove();
  };

  var leave = function () { if (Module['calledRun']) Module.spellracePersist(); };
  document.addEventListener('visibilitychange', function () { if (document.hidden) leave(); });
  window.addEventListener('pagehide', leave);
})();
