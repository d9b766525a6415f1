// The store file is a JSON object whose values are 32-bit integers. Saving goes through a temporary
// file in the same directory, fsync'd before the rename, so a crash leaves the old or the new file,
// never half of one.
#include "engine/store/progress_store.h"

#include "engine/core/log.h"

#include <nlohmann/json.hpp>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>

#include <fcntl.h>
#include <unistd.h>

namespace engine {

namespace fs = std::filesystem;

std::optional<std::map<std::string, int32_t>> ProgressStore::Parse(const std::string& text, std::string& error) {
    if (text.find_first_not_of(" \t\r\n") == std::string::npos) {
        error = "empty";
        return std::nullopt;
    }
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded()) {
        error = "not valid JSON";
        return std::nullopt;
    }
    if (!j.is_object()) {
        error = "not a JSON object";
        return std::nullopt;
    }
    std::map<std::string, int32_t> out;
    for (auto it = j.begin(); it != j.end(); ++it) {
        const auto& v = it.value();
        if (!v.is_number_integer()) {
            error = "value of \"" + it.key() + "\" is not an integer";
            return std::nullopt;
        }
        // A number above the signed 64-bit range is held unsigned; reading it signed would wrap it.
        const bool fits = v.is_number_unsigned()
                              ? v.get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<int32_t>::max())
                              : v.get<int64_t>() >= std::numeric_limits<int32_t>::min() &&
                                    v.get<int64_t>() <= std::numeric_limits<int32_t>::max();
        if (!fits) {
            error = "value of \"" + it.key() + "\" does not fit in 32 bits";
            return std::nullopt;
        }
        out[it.key()] = static_cast<int32_t>(v.get<int64_t>());
    }
    return out;
}

ProgressStore::ProgressStore(std::string path, std::string label) : path_(std::move(path)), label_(std::move(label)) {
    std::error_code ec;
    if (!fs::exists(path_, ec)) return;
    std::ifstream in(path_, std::ios::binary);
    std::string error;
    std::optional<std::map<std::string, int32_t>> parsed;
    if (!in) {
        error = std::string("cannot be read: ") + std::strerror(errno);
    } else {
        std::stringstream ss;
        ss << in.rdbuf();
        parsed = Parse(ss.str(), error);
    }
    if (parsed) {
        values_ = std::move(*parsed);
        return;
    }
    in.close();
    // Keep the damaged file for whoever wants to look at it; never overwrite an earlier one.
    std::string aside = path_ + ".damaged-" + std::to_string(std::time(nullptr));
    for (int i = 1; fs::exists(aside, ec); ++i) aside = path_ + ".damaged-" + std::to_string(std::time(nullptr)) + "-" + std::to_string(i);
    fs::rename(path_, aside, ec);
    if (ec) {
        LogWarning(label_ + " " + path_ + " is damaged (" + error + ") and could not be moved aside (" +
                   ec.message() + "); starting from defaults");
        // Saving would overwrite the damaged file: refuse, so nothing is lost.
        path_.clear();
        return;
    }
    setAside_ = aside;
    LogWarning(label_ + " " + path_ + " is damaged (" + error + "); kept as " + aside +
               "; starting from defaults");
}

int32_t ProgressStore::GetInt(const std::string& key, int32_t defaultValue) const {
    auto it = values_.find(key);
    return it == values_.end() ? defaultValue : it->second;
}

void ProgressStore::SetInt(const std::string& key, int32_t value) {
    values_[key] = value;
    if (observer_.onSet) observer_.onSet(key, value);
}

bool ProgressStore::Save() {
    if (observer_.onSave) observer_.onSave();
    if (path_.empty()) return true;
    nlohmann::json j = nlohmann::json::object();
    for (const auto& [k, v] : values_) j[k] = v;
    const std::string text = j.dump(2) + "\n";

    const fs::path target(path_);
    if (target.has_parent_path()) MakeDirectories(target.parent_path().string());
    const std::string tmp = path_ + ".tmp";
    const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        LogError("cannot save " + label_ + " " + path_ + ": " + std::strerror(errno));
        return false;
    }
    size_t done = 0;
    bool ok = true;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            ok = false;
            break;
        }
        done += static_cast<size_t>(n);
    }
    ok = ok && ::fsync(fd) == 0;
    ok = (::close(fd) == 0) && ok;
    if (!ok || std::rename(tmp.c_str(), path_.c_str()) != 0) {
        LogError("cannot save " + label_ + " " + path_ + ": " + std::strerror(errno));
        std::remove(tmp.c_str());
        return false;
    }
    // Make the rename itself durable.
    if (target.has_parent_path()) {
        const int dfd = ::open(target.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (dfd >= 0) {
            ::fsync(dfd);
            ::close(dfd);
        }
    }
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

std::string DefaultStorePath(const std::string& app) { return XdgDir("XDG_DATA_HOME", ".local/share", app) + "/progress.json"; }
std::string DefaultSettingsPath(const std::string& app) { return XdgDir("XDG_CONFIG_HOME", ".config", app) + "/settings.json"; }
std::string DefaultStateDir(const std::string& app) { return XdgDir("XDG_STATE_HOME", ".local/state", app); }
std::string DefaultCacheDir(const std::string& app) { return XdgDir("XDG_CACHE_HOME", ".cache", app); }

bool MakeDirectories(const std::string& dir) {
    std::error_code ec;
    fs::create_directories(dir, ec);
    return !ec;
}

}  // namespace engine
