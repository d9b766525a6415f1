// The file sink opens, appends and closes per report: reports are rare and nothing is lost on a crash.
#include "engine/services/analytics.h"

#include "engine/core/log.h"
#include "engine/store/progress_store.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>

namespace engine {

FileAnalytics::FileAnalytics(std::string path) : path_(std::move(path)) {}

void FileAnalytics::Append(const std::string& line) {
    if (path_.empty()) return;
    const std::filesystem::path p(path_);
    if (p.has_parent_path()) MakeDirectories(p.parent_path().string());
    std::ofstream out(path_, std::ios::app);
    if (out) out << line << '\n';
    if (!out && !warned_) {
        warned_ = true;
        LogWarning("analytics file " + path_ + " cannot be written; reports are dropped");
    }
}

void FileAnalytics::LevelStarted(const std::string& label) {
    Append(nlohmann::json{{"report", "level_started"}, {"label", label}}.dump());
}

void FileAnalytics::LevelFinished(bool completed, float score, const std::map<std::string, std::string>& properties) {
    nlohmann::json j{{"report", "level_finished"}, {"completed", completed}, {"score", score}};
    if (!properties.empty()) j["properties"] = properties;
    Append(j.dump());
}

}  // namespace engine
