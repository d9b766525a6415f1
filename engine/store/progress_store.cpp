// The store file is a JSON object whose values are 32-bit integers. Saving goes through a fresh
// temporary file in the same directory, fsync'd before the rename, so a crash leaves the old or the
// new file, never half of one. A lock file beside the store keeps a second game off its name, and a
// lock on the file itself (held again on each new file a save makes) one that reaches it by another
// name, a hard link; so no two processes ever write or set aside the same store.
#include "engine/store/progress_store.h"

#include "engine/core/log.h"
#include "engine/core/text_file.h"
#include "engine/store/json_store.h"
#include "engine/store/replacement.h"

#include <nlohmann/json.hpp>

#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <limits>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace engine {

namespace fs = std::filesystem;

std::optional<std::map<std::string, int32_t>> ProgressStore::Parse(const std::string& text, std::string& error,
                                                                   std::vector<std::string>* leftOut) {
    const std::optional<nlohmann::json> j = JsonStore::Parse(text, nullptr, error);
    if (!j) return std::nullopt;
    std::map<std::string, int32_t> out;
    for (auto it = j->begin(); it != j->end(); ++it) {
        const auto& v = it.value();
        std::string problem;
        // A number above the signed 64-bit range is held unsigned; reading it signed would wrap it.
        if (!v.is_number_integer())
            problem = "value of \"" + it.key() + "\" is not an integer";
        else if (v.is_number_unsigned() ? v.get<uint64_t>() > static_cast<uint64_t>(std::numeric_limits<int32_t>::max())
                                        : v.get<int64_t>() < std::numeric_limits<int32_t>::min() ||
                                              v.get<int64_t>() > std::numeric_limits<int32_t>::max())
            problem = "value of \"" + it.key() + "\" does not fit in 32 bits";
        if (problem.empty()) {
            out[it.key()] = static_cast<int32_t>(v.get<int64_t>());
        } else if (leftOut) {
            leftOut->push_back(it.key());
        } else {
            error = problem;
            return std::nullopt;
        }
    }
    return out;
}

namespace {

/// A store file is a few lines; anything this large is not one.
constexpr size_t kMaxStoreBytes = 1 << 20;

/// The text of the store file `file` (a missing one reads as none, with `problem` Missing). Throws
/// StoreError for what is no store file at all; `path` and `label` name it in the message.
std::optional<std::string> ReadChecked(const std::string& file, const std::string& path, const std::string& label,
                                       FileProblem& problem, std::string& error) {
    auto text = ReadTextFile(file, kMaxStoreBytes, error, &problem);
    if (problem == FileProblem::NotRegular || problem == FileProblem::Unreadable)
        throw StoreError(label + " " + path + " " + error);
    return text;
}

}  // namespace

std::string FollowLinks(const std::string& path, const std::string& label) {
    fs::path p = path;
    for (int hops = 0; hops < 40; ++hops) {
        std::error_code ec;
        if (!fs::is_symlink(fs::symlink_status(p, ec))) return p.string();
        const fs::path target = fs::read_symlink(p, ec);
        if (ec) return p.string();
        p = target.is_absolute() ? target : p.parent_path() / target;
    }
    throw StoreError(label + " " + path + ": too many levels of symbolic links");
}

std::string SetAside(const std::string& file, std::error_code& ec) {
    // Never over an earlier one.
    const std::string stem = file + ".damaged-" + std::to_string(std::time(nullptr));
    std::string aside = stem;
    for (int i = 1; fs::exists(fs::symlink_status(aside, ec)); ++i) aside = stem + "-" + std::to_string(i);
    fs::rename(file, aside, ec);
    return ec ? std::string() : aside;
}

std::string FolderOf(const std::string& file) {
    const fs::path parent = fs::path(file).parent_path();
    return parent.empty() ? "." : parent.string();
}

void ProgressStore::Check(const std::string& path, const std::string& label, Access access) {
    const std::string file = FollowLinks(path, label);
    FileProblem problem = FileProblem::None;
    std::string error;
    (void)ReadChecked(file, path, label, problem, error);
    if (access == Access::Shared) return;
    // Whether another game holds the name's lock or the file's own, asked of files that exist, without
    // making one.
    for (const std::string& held : {file + ".lock", file}) {
        const int fd = ::open(held.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
        if (fd < 0) continue;
        const bool busy = ::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
        ::close(fd);
        if (busy) throw StoreError(label + " " + path + " is in use by another game");
    }
}

ProgressStore::ProgressStore(std::string path, std::string label, Access access)
    : path_(std::move(path)), label_(std::move(label)), file_(FollowLinks(path_, label_)), access_(access) {
    // Refuse what is not a store before anything on disk is created or moved.
    std::string error;
    FileProblem problem = FileProblem::None;
    std::optional<std::string> text;
    const auto readChecked = [&] { text = ReadChecked(file_, path_, label_, problem, error); };
    readChecked();

    // A OneGame store's holder runs the only save there is, so a temporary file of one is what a killed
    // save left; a Shared store's may belong to another game's save under way.
    if (access == Access::Shared) {
        RemoveLeftovers(file_, true);
    } else if (Hold()) {
        RemoveLeftovers(file_, false);
        // Read again under the lock: the holder before us may have saved since.
        readChecked();
    }
    if (problem == FileProblem::Missing) return;
    std::optional<std::map<std::string, int32_t>> parsed;
    std::vector<std::string> leftOut;
    if (text) parsed = Parse(*text, error, access == Access::Shared ? &leftOut : nullptr);
    if (parsed) {
        values_ = std::move(*parsed);
        for (const std::string& key : leftOut)
            LogWarning(label_ + " " + path_ + ": the value of \"" + key +
                       "\" is not a 32-bit integer; it reads as its default");
        return;
    }
    if (!saving()) {
        LogWarning(label_ + " " + path_ + " is damaged (" + error + "); starting from defaults");
        return;
    }
    std::error_code ec;
    const std::string aside = SetAside(file_, ec);
    if (ec) {
        LogWarning(label_ + " " + path_ + " is damaged (" + error + ") and could not be moved aside (" + ec.message() +
                   "); starting from defaults");
        // Saving would overwrite the damaged file: refuse, so nothing is lost.
        file_.clear();
        return;
    }
    setAside_ = aside;
    LogWarning(label_ + " " + path_ + " is damaged (" + error + "); kept as " + aside + "; starting from defaults");
}

bool ProgressStore::Hold() {
    const std::string lockFile = file_ + ".lock";
    std::string why;
    MakeDirectories(FolderOf(file_));
    switch (lock_.Acquire(lockFile, why)) {
        case FileLock::Result::Held: HoldFile(); return true;
        case FileLock::Result::Busy: throw StoreError(label_ + " " + path_ + " is in use by another game");
        case FileLock::Result::CannotCreate:
            // A folder the player may not write to still holds progress worth playing from; no save
            // can reach it, so none is tried and the file stays as it is.
            LogWarning(label_ + " " + path_ + " cannot be saved (" + lockFile + ": " + why +
                       "); playing from what it holds, without saving");
            file_.clear();
            return false;
        case FileLock::Result::Failed: break;
    }
    throw StoreError("cannot lock " + label_ + " " + path_ + " (" + lockFile + "): " + why);
}

void ProgressStore::HoldFile() {
    // Under the name's lock no other game saves to this name, so the file found here stays here.
    const int fd = ::open(file_.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return;  // none yet: the first save makes it, held from then on
    std::string why;
    switch (fileLock_.Hold(fd, why)) {
        case FileLock::Result::Held: return;
        case FileLock::Result::Busy: throw StoreError(label_ + " " + path_ + " is in use by another game");
        default: throw StoreError("cannot lock " + label_ + " " + path_ + ": " + why);
    }
}

int32_t ProgressStore::GetInt(const std::string& key, int32_t defaultValue) const {
    if (aside_)
        if (const auto played = aside_->find(key); played != aside_->end()) return played->second;
    const auto it = assumed_.find(key);
    return it == assumed_.end() ? GetStoredInt(key, defaultValue) : it->second;
}

int32_t ProgressStore::GetStoredInt(const std::string& key, int32_t defaultValue) const {
    const auto it = values_.find(key);
    return it == values_.end() ? defaultValue : it->second;
}

void ProgressStore::PlayAside(std::map<std::string, int32_t> start) { aside_ = std::move(start); }

void ProgressStore::EndAside() { aside_.reset(); }

void ProgressStore::SetInt(const std::string& key, int32_t value) {
    if (aside_) {
        (*aside_)[key] = value;
        return;
    }
    assumed_.erase(key);
    values_[key] = value;
    unsaved_.insert(key);
    if (observer_.onSet) observer_.onSet(key, value);
}

void ProgressStore::SaveRequested() {
    if (!saveRequested_) return;
    saveRequested_ = false;
    Save();
}

std::map<std::string, int32_t> ProgressStore::MergedWithFile() const {
    std::string error;
    std::vector<std::string> leftOut;
    const auto text = ReadTextFile(file_, kMaxStoreBytes, error);
    auto merged = text ? Parse(*text, error, &leftOut) : std::nullopt;
    // A file that went missing or bad since holds nothing of another game's worth keeping.
    if (!merged) return values_;
    for (const std::string& key : unsaved_) merged->insert_or_assign(key, values_.at(key));
    return *merged;
}

bool ProgressStore::Save() {
    saveRequested_ = false;
    if (file_.empty() && !path_.empty()) return false;  // a store that cannot save said so when it opened
    if (observer_.onSave) observer_.onSave();
    if (file_.empty()) return true;
    if (access_ == Access::Shared) values_ = MergedWithFile();
    nlohmann::json j = nlohmann::json::object();
    for (const auto& [k, v] : values_) j[k] = v;
    const std::string text = j.dump(2) + "\n";

    MakeDirectories(FolderOf(file_));
    Replacement next(file_);
    // A held store's new file is held before it takes the name, as the old one was.
    FileLock held;
    std::string why;
    bool ok = access_ == Access::Shared || next.fd() < 0 || held.Hold(::dup(next.fd()), why) == FileLock::Result::Held;
    ok = ok && next.Commit(text, true, why);
    if (!ok) {
        saveError_ = "cannot save " + label_ + " " + path_ + ": " + why;
        LogError(saveError_);
        return false;
    }
    if (access_ == Access::OneGame) fileLock_ = std::move(held);
    unsaved_.clear();
    saveError_.clear();
    if (writeBack_) writeBack_();
    return true;
}

namespace {

std::string XdgDir(const char* var, const char* fallback, const std::string& app) {
    if (const char* v = std::getenv(var); v && *v == '/') return std::string(v) + "/" + app;
    const char* home = std::getenv("HOME");
    return std::string(home && *home ? home : ".") + "/" + fallback + "/" + app;
}

}  // namespace

std::string DefaultStorePath(const std::string& app) {
    return XdgDir("XDG_DATA_HOME", ".local/share", app) + "/progress.json";
}
std::string DefaultSettingsPath(const std::string& app) {
    return XdgDir("XDG_CONFIG_HOME", ".config", app) + "/settings.json";
}
std::string DefaultStateDir(const std::string& app) { return XdgDir("XDG_STATE_HOME", ".local/state", app); }
std::string DefaultCacheDir(const std::string& app) { return XdgDir("XDG_CACHE_HOME", ".cache", app); }

bool MakeDirectories(const std::string& dir) {
    std::error_code ec;
    fs::create_directories(dir, ec);
    return !ec;
}

}  // namespace engine
