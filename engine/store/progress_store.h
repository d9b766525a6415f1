// The persisted store of 32-bit integers by key: one JSON object in one file.
#pragma once

#include "engine/store/file_lock.h"

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

namespace engine {

/// A store that cannot be used at all: the path is not a file, cannot be read, or another game holds it.
class StoreError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Observes writes and saves (the trace records them).
struct StoreObserver {
    std::function<void(const std::string& key, int32_t value)> onSet;
    std::function<void()> onSave;
};

class ProgressStore {
public:
    /// A store kept in memory only (tests); Save does nothing but notify.
    ProgressStore() = default;
    /// Who may use one store file at a time.
    enum class Access {
        OneGame,  ///< the store is held for this object's lifetime (progress: two games would lose wins)
        Shared,   ///< no hold (settings: every game reads and writes them; see Save and the reader)
    };

    /// Reads the store at `path`, held as `access` says. A symlink is followed: saves go to its target
    /// and the link stays. A missing file is an empty store. A readable regular file that does not
    /// parse is damaged: it is renamed aside, reported once as a warning naming both files, and the
    /// store starts empty; in a Shared store one value that is not a 32-bit integer is only left out,
    /// with a warning, and reads as its default. A store whose folder cannot take a lock file (read-only)
    /// is played from what it holds and never saved, said once as a warning. Throws StoreError,
    /// touching nothing, when the path is not a regular file or cannot be read, and when another
    /// OneGame object (in any process) holds it by any name (a link or a hard link to it included).
    /// `label` names the store in its messages (the settings file uses the same reader).
    explicit ProgressStore(std::string path, std::string label = "progress store", Access access = Access::OneGame);

    /// Throws the StoreError that opening the store at `path` as `access` would throw, touching nothing
    /// on disk (no folder, no lock file): so a run can refuse before it writes anything.
    static void Check(const std::string& path, const std::string& label, Access access);

    /// The value of `key`: an assumed one (Assume) first, else the stored one, else `defaultValue`.
    [[nodiscard]] int32_t GetInt(const std::string& key, int32_t defaultValue) const;
    /// The stored value of `key`, whatever is assumed for it.
    [[nodiscard]] int32_t GetStoredInt(const std::string& key, int32_t defaultValue) const;
    /// Reads of `key` return `value` until the key is written, and nothing is written or saved for it:
    /// a run plays as if the store held the value and leaves the stored one as it is.
    void Assume(const std::string& key, int32_t value) { assumed_[key] = value; }
    /// Until EndAside, the game plays apart from the store: reads see `start` first, a write changes
    /// only what this game reads back (nothing is written, observed or saved), and a save is asked for
    /// only by writes made before. A level played apart from the progress (a generated one) is played so.
    void PlayAside(std::map<std::string, int32_t> start);
    /// Drops what was written aside; reads see the assumed and stored values again.
    void EndAside();
    [[nodiscard]] bool playingAside() const { return aside_.has_value(); }
    void SetInt(const std::string& key, int32_t value);
    [[nodiscard]] bool HasKey(const std::string& key) const { return values_.count(key) != 0; }
    /// Writes a fresh temporary file beside the store file, flushes it to disk and renames it over the
    /// store file. A Shared store reads the file again first and changes in it only the keys written
    /// here since the last save, so two games never undo each other's switches. Returns false (and logs
    /// an error) when that fails; the old file stays whole.
    bool Save();
    /// Asks for one Save of everything written so far, done by SaveRequested (at the end of a frame),
    /// so that the writes of one frame reach the disk together.
    void RequestSave() { saveRequested_ = saveRequested_ || !aside_ || !unsaved_.empty(); }
    /// Saves if a save was requested since the last one.
    void SaveRequested();

    [[nodiscard]] const std::string& path() const { return path_; }
    [[nodiscard]] const std::map<std::string, int32_t>& values() const { return values_; }
    /// Where a damaged file was moved, if one was.
    [[nodiscard]] const std::optional<std::string>& setAside() const { return setAside_; }
    /// Whether saves can reach the file (false in memory, and when the folder is read-only).
    [[nodiscard]] bool saving() const { return !file_.empty(); }
    /// Why the last save failed, as its logged error says ("cannot save <label> <path>: <reason>");
    /// empty before any save and once one has succeeded since.
    [[nodiscard]] const std::string& saveError() const { return saveError_; }

    void SetObserver(StoreObserver observer) { observer_ = std::move(observer); }
    /// Called after each save has reached the file and before Save returns: where files need one
    /// more step to last (a browser's IndexedDB copy), this is where it starts.
    void SetWriteBack(std::function<void()> writeBack) { writeBack_ = std::move(writeBack); }

    /// Parses store text; on failure returns nothing and says why in `error`. With `leftOut`, a value
    /// that is not a 32-bit integer is not a failure: its key goes to `leftOut` instead.
    static std::optional<std::map<std::string, int32_t>> Parse(const std::string& text, std::string& error,
                                                               std::vector<std::string>* leftOut = nullptr);

private:
    /// Takes the locks of a OneGame store; false when its folder cannot hold the lock file.
    bool Hold();
    /// Takes the lock on the store file itself, when there is one.
    void HoldFile();
    /// The file's values now with this store's unsaved writes on top (a Shared save).
    [[nodiscard]] std::map<std::string, int32_t> MergedWithFile() const;

    std::string path_;  ///< as given, for messages
    std::string label_ = "progress store";
    std::string file_;   ///< the file saved to: `path_` with its symlinks followed; empty: in memory
    FileLock lock_;      ///< on the name: `file_` + ".lock"
    FileLock fileLock_;  ///< on the file itself, whatever names it
    std::map<std::string, int32_t> values_;
    std::map<std::string, int32_t> assumed_;
    std::optional<std::map<std::string, int32_t>> aside_;  ///< while playing aside: what was written so
    std::optional<std::string> setAside_;
    StoreObserver observer_;
    std::function<void()> writeBack_;
    Access access_ = Access::OneGame;
    std::set<std::string> unsaved_;  ///< keys written since the last save
    std::string saveError_;
    bool saveRequested_ = false;
};

/// Renames `file` to a name beside it that nothing has yet ("<file>.damaged-<seconds>[-n]"), kept for
/// whoever wants to look at it; the new name, or empty with `ec` set when it cannot be moved.
std::string SetAside(const std::string& file, std::error_code& ec);

/// `path` with the symlinks of its last part followed, so that a save replaces the file a link names and
/// keeps the link. Throws StoreError (naming the store by `label`) for a loop of links.
[[nodiscard]] std::string FollowLinks(const std::string& path, const std::string& label);

/// The folder whose entry a save of `file` renames, to be synced after it ("." for a bare name).
[[nodiscard]] std::string FolderOf(const std::string& file);

/// The default store file: $XDG_DATA_HOME/<app>/progress.json (or ~/.local/share/<app>/...).
[[nodiscard]] std::string DefaultStorePath(const std::string& app);
/// The default settings file: $XDG_CONFIG_HOME/<app>/settings.json (or ~/.config/<app>/...).
[[nodiscard]] std::string DefaultSettingsPath(const std::string& app);
/// The default directory for state files: $XDG_STATE_HOME/<app> (or ~/.local/state/<app>).
[[nodiscard]] std::string DefaultStateDir(const std::string& app);
/// The default directory for files that can be made again: $XDG_CACHE_HOME/<app> (or ~/.cache/<app>).
[[nodiscard]] std::string DefaultCacheDir(const std::string& app);
/// Creates a directory and its parents; false when that fails.
bool MakeDirectories(const std::string& dir);

}  // namespace engine
