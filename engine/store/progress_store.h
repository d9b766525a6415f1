// The persisted store of 32-bit integers by key: one JSON object in one file.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>

namespace engine {

/// Observes writes and saves (the trace records them).
struct StoreObserver {
    std::function<void(const std::string& key, int32_t value)> onSet;
    std::function<void()> onSave;
};

class ProgressStore {
public:
    /// A store kept in memory only (tests); Save does nothing but notify.
    ProgressStore() = default;
    /// Reads `path`. A missing file is an empty store. A damaged one is renamed aside, reported once
    /// as a warning naming both files, and the store starts empty; nothing is deleted. `label` names
    /// the store in its log lines (the settings file uses the same reader).
    explicit ProgressStore(std::string path, std::string label = "progress store");

    [[nodiscard]] int32_t GetInt(const std::string& key, int32_t defaultValue) const;
    void SetInt(const std::string& key, int32_t value);
    [[nodiscard]] bool HasKey(const std::string& key) const { return values_.count(key) != 0; }
    /// Writes a temporary file, flushes it to disk and renames it over the store file.
    /// Returns false (and logs an error) when the file cannot be written; the old file stays whole.
    bool Save();

    [[nodiscard]] const std::string& path() const { return path_; }
    [[nodiscard]] const std::map<std::string, int32_t>& values() const { return values_; }
    /// Where a damaged file was moved, if one was.
    [[nodiscard]] const std::optional<std::string>& setAside() const { return setAside_; }

    void SetObserver(StoreObserver observer) { observer_ = std::move(observer); }
    /// Called after each save has reached the file and before Save returns: where files need one
    /// more step to last (a browser's IndexedDB copy), this is where it starts.
    void SetWriteBack(std::function<void()> writeBack) { writeBack_ = std::move(writeBack); }

    /// Parses store text; on failure returns nothing and says why in `error`.
    static std::optional<std::map<std::string, int32_t>> Parse(const std::string& text, std::string& error);

private:
    std::string path_;
    std::string label_ = "progress store";
    std::map<std::string, int32_t> values_;
    std::optional<std::string> setAside_;
    StoreObserver observer_;
    std::function<void()> writeBack_;
};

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
