// The page's saved game: the program's folder /data is read from IndexedDB before the game starts and
// written back after every save of the progress (and when the page is hidden).
//
// One tab plays on the saved game at a time. A tab holds the Web Lock "spellrace-progress" while it
// plays; a second tab says the game is open elsewhere and offers to take it over. Behind the lock, the
// database names the tab that last read it ("owner"), and every write checks that record in the same
// transaction as its files: a tab whose progress was taken over (or read by another tab in a browser
// without Web Locks) finds a stranger there, writes nothing and says so. So no tab ever writes over
// progress it has not read.
//
// Whatever goes wrong with IndexedDB (none in this browser, an open that throws or never answers, a
// write aborted by a full quota) the game still starts or goes on, and the player is told once.
// (Plain ES5 here, as in pre.js: the compiler's JavaScript passes read it.)
(function () {
  var kFolder = '/data';
  // The database, its version and its object store as the earlier builds' file system layer made
  // them, so the progress kept by those builds is read as it stands: one record per path under /data.
  var kDatabase = '/data';
  var kVersion = 21;
  var kStore = 'FILE_DATA';
  var kOwnerKey = 'owner';  // not a path, so never taken for a file
  var kLock = 'spellrace-progress';
  var kOpenWaitMs = 3000;  // an open that has not answered by then is taken to never answer

  var tab = Date.now().toString(36) + '-' + Math.random().toString(36).slice(2);
  var db = null;       // the open database while this tab saves; null: playing without saving
  var remote = {};     // path → modification time (ms) of what the database holds, as this tab left it
  var owners = [tab];  // the owner records under which the database still holds what this tab read
  var lost = false;    // another tab has taken the game over
  var toldFailure = false;

  Module.spellraceWrites = 0;
  Module.spellraceWriteFailures = 0;

  function tell(text) {
    console.warn('spellrace: ' + text);
    if (Module.showNotice) Module.showNotice(text);
  }

  function playWithoutSaving(why) {
    db = null;
    tell('Progress cannot be saved in this browser (' + why + '); the game is played without saving.');
  }

  function failedWrite(why) {
    Module.spellraceWriteFailures++;
    console.warn('spellrace: progress not written to IndexedDB: ' + why);
    if (toldFailure) return;
    toldFailure = true;
    tell('Your progress could not be saved (' + why + '). It is tried again at every save.');
  }

  function lostToAnotherTab() {
    if (lost) return;
    lost = true;
    db = null;
    var text = 'Spellrace is now open in another tab; progress made here is no longer saved.';
    console.warn('spellrace: ' + text);
    if (Module.showElsewhere) Module.showElsewhere(text, function () { location.reload(); });
  }

  function describe(error) {
    return error ? error.message || error.name || String(error) : 'the write was cut short';
  }

  /// The browser's IndexedDB, or null where there is none (or reaching it throws, as in some private modes).
  function database() {
    try {
      return typeof indexedDB === 'undefined' ? null : indexedDB;
    } catch (e) {
      return null;
    }
  }

  /// Calls `then` once this tab holds the lock: at once when no other tab plays, after the player took
  /// the game over otherwise. Without Web Locks the owner record alone guards the writes.
  function holdTheLock(then) {
    var locks = navigator.locks;
    if (!locks) {
      then();
      return;
    }
    var keep = function () { then(); return new Promise(function () {}); };  // held until the page goes
    try {
      locks.request(kLock, { ifAvailable: true }, function (lock) {
        if (lock) return keep();
        var takeOver = function () { locks.request(kLock, { steal: true }, keep).catch(lostToAnotherTab); };
        if (Module.showElsewhere) Module.showElsewhere('Spellrace is open in another tab.', takeOver);
        else takeOver();
        return null;
      }).catch(lostToAnotherTab);  // the lock taken away by another tab
    } catch (e) {
      then();  // locks refused to this page (SecurityError): as without them
    }
  }

  /// Opens the database; `then` gets it, or null (after saying why) when it cannot be had in time.
  function open(factory, then) {
    var answered = false;
    var answer = function (opened, why) {
      if (answered) {
        if (opened) opened.close();  // too late: this visit already plays without saving
        return;
      }
      answered = true;
      clearTimeout(timer);
      if (!opened) playWithoutSaving(why);
      then(opened);
    };
    var timer = setTimeout(function () { answer(null, 'IndexedDB does not answer'); }, kOpenWaitMs);
    var request;
    try {
      request = factory.open(kDatabase, kVersion);
    } catch (e) {
      answer(null, describe(e));
      return;
    }
    request.onupgradeneeded = function () {
      var made = request.result;
      var store = made.objectStoreNames.contains(kStore) ? request.transaction.objectStore(kStore) : made.createObjectStore(kStore);
      if (!store.indexNames.contains('timestamp')) store.createIndex('timestamp', 'timestamp', { unique: false });
    };
    request.onsuccess = function () { answer(request.result); };
    request.onerror = function (event) {
      event.preventDefault();
      answer(null, describe(request.error));
    };
  }

  /// Aborts `transaction` unless it has ended already.
  function abort(transaction) {
    try {
      transaction.abort();
    } catch (e) { /* it has ended */ }
  }

  /// Reads every record of the database into /data and names this tab its owner, in one transaction,
  /// so that no other tab's write falls between the two. Calls `then` when /data is ready.
  function claim(opened, then) {
    var records = [], read = false, seen;
    var transaction;
    try {
      transaction = opened.transaction([kStore], 'readwrite');
      var store = transaction.objectStore(kStore);
      store.get(kOwnerKey).onsuccess = function (event) {
        try {
          seen = event.target.result;
          store.put(tab, kOwnerKey);
          store.openCursor().onsuccess = function (e) {
            var cursor = e.target.result;
            if (!cursor) {
              read = true;
              return;
            }
            records.push({ path: cursor.key, entry: cursor.value });
            cursor.continue();
          };
        } catch (e) {
          abort(transaction);
        }
      };
    } catch (e) {
      if (transaction) abort(transaction);
      playWithoutSaving(describe(e));
      then();
      return;
    }
    var done = function (claimed) {
      if (!read) {
        playWithoutSaving(describe(transaction.error));
      } else {
        db = opened;
        // A claim the quota refused: the database still holds what this tab read while its owner is
        // the one seen, and the next write names this tab.
        if (!claimed) {
          owners.push(seen);
          failedWrite(describe(transaction.error));
        }
        restore(records);
      }
      then();
    };
    transaction.oncomplete = function () { done(true); };
    transaction.onabort = function () { done(false); };
  }

  /// Writes the database's records into /data, folders before what they hold.
  function restore(records) {
    records.sort(function (a, b) { return a.path < b.path ? -1 : a.path > b.path ? 1 : 0; });
    for (var i = 0; i < records.length; ++i) {
      var path = records[i].path, entry = records[i].entry;
      if (typeof path !== 'string' || path.indexOf(kFolder + '/') !== 0 || !entry || !entry.timestamp) continue;
      try {
        if (FS.isDir(entry.mode)) FS.mkdirTree(path, entry.mode);
        else if (FS.isFile(entry.mode)) FS.writeFile(path, entry.contents, { canOwn: true });
        else continue;
        FS.utime(path, entry.timestamp, entry.timestamp);
        remote[path] = entry.timestamp.getTime();
      } catch (e) {
        console.warn('spellrace: the saved ' + path + ' cannot be restored: ' + describe(e));
      }
    }
  }

  /// Every file and folder under /data: path → its FS.stat.
  function localFiles() {
    var found = {}, check = [kFolder];
    while (check.length) {
      var folder = check.pop();
      var names = FS.readdir(folder);
      for (var i = 0; i < names.length; ++i) {
        if (names[i] === '.' || names[i] === '..') continue;
        var path = folder + '/' + names[i];
        var stat = FS.stat(path);
        found[path] = stat;
        if (FS.isDir(stat.mode)) check.push(path);
      }
    }
    return found;
  }

  /// Writes what changed in /data since the last write back to the database, in one transaction that
  /// first checks this tab still owns it; `done(ok)` once the transaction has ended either way.
  function writeBack(done) {
    var finished = false;
    var end = function (error) {
      if (finished) return;
      finished = true;
      if (error && !lost) failedWrite(describe(error));
      done(!error && !lost);
    };
    if (!db || lost) {
      done(false);
      return;
    }
    var written = {}, transaction;
    try {
      transaction = db.transaction([kStore], 'readwrite');
      var store = transaction.objectStore(kStore);
      transaction.oncomplete = function () {
        remote = written;
        owners = [tab];
        end(null);
      };
      transaction.onabort = function () { end(transaction.error || 'the write was cut short'); };
      store.get(kOwnerKey).onsuccess = function (event) {
        try {
          var owner = event.target.result;
          if (owners.indexOf(owner) < 0) {
            lostToAnotherTab();
            abort(transaction);
            return;
          }
          if (owner !== tab) store.put(tab, kOwnerKey);
          var local = localFiles(), now = Date.now();
          for (var path in local) {
            var stat = local[path], time = stat.mtime.getTime();
            // Times are whole milliseconds: a file changed in this very one may change again unseen
            // within it, so it is taken as changed at the next write too.
            written[path] = time < now ? time : -1;
            if (remote[path] === time) continue;
            var entry = { timestamp: stat.mtime, mode: stat.mode };
            if (FS.isFile(stat.mode)) entry.contents = FS.readFile(path);
            store.put(entry, path);
          }
          for (var gone in remote)
            if (!(gone in local)) store.delete(gone);
        } catch (e) {
          abort(transaction);
          end(e);
        }
      };
    } catch (e) {
      if (transaction) abort(transaction);
      end(e);
    }
  }

  // One write-back at a time; a request during one runs once it is done, so the last save always lands.
  var writing = false, again = false;
  Module.spellracePersist = function () {
    if (writing) {
      again = true;
      return;
    }
    writing = true;
    writeBack(function (ok) {
      writing = false;
      if (ok) Module.spellraceWrites++;
      if (again) {
        again = false;
        Module.spellracePersist();
      }
    });
  };

  Module['preRun'] = Module['preRun'] || [];
  Module['preRun'].push(function () {
    FS.mkdir(kFolder);
    addRunDependency('spellrace-data');
    var ready = function () { removeRunDependency('spellrace-data'); };
    var factory = database();
    if (!factory) {
      playWithoutSaving('it has no IndexedDB');
      ready();
      return;
    }
    holdTheLock(function () {
      open(factory, function (opened) {
        if (opened) claim(opened, ready);
        else ready();
      });
    });
  });
})();
