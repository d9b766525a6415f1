// The names the page's program shares with what is outside it, which the minifier of the program's
// JavaScript must leave as they stand (it renames every other property, consistently within the
// program only): the Module properties that index.html sets for the program or reads from it, those
// that the tests of the page read or call, the fields of the saved game's records, and the browser
// interfaces the minifier's own lists lack. A name missing here breaks silently: add it with its use.
/** @externs */

/** @const */
var SpellraceModule = {};

// Set by index.html, called by the program.
SpellraceModule.build;
SpellraceModule.onFirstFrame;
SpellraceModule.onLevelShown;
SpellraceModule.raceBest;
SpellraceModule.challenge;
SpellraceModule.showElsewhere;
SpellraceModule.showError;
SpellraceModule.showNotice;

// Set by the program, read or called by the page's tests.
SpellraceModule.trace;
SpellraceModule.spellracePersist;
SpellraceModule.spellraceWrites;
SpellraceModule.spellraceWriteFailures;
SpellraceModule.spellraceAudio;
SpellraceModule.spellraceAudio.ctx;
SpellraceModule.spellraceAudio.next;

// The saved game's files, read and written by the tests through Module.FS.
SpellraceModule.FS;
SpellraceModule.FS.readFile;
SpellraceModule.FS.writeFile;

// A file of the saved game as IndexedDB keeps it (as the earlier builds wrote it): progress.js.
/** @const */
var SpellraceSavedRecord = {};
SpellraceSavedRecord.timestamp;
SpellraceSavedRecord.mode;
SpellraceSavedRecord.contents;

// Web Locks, which keep the saved game to one tab: progress.js.
Navigator.prototype.locks;
/** @const */
var SpellraceLockOptions = {};
SpellraceLockOptions.ifAvailable;
SpellraceLockOptions.steal;

// Only the node programs find their own file; the page shares that code, never runs it.
/** @param {string} name */
var require = function (name) {};
