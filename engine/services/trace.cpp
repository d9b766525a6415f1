// Lines are written through stdio's buffer and flushed at exit; the stamp rounds time to microseconds
// so traces compare equal across runs.
#include "engine/services/trace.h"

#include <cmath>

namespace engine {

Trace::~Trace() {
    if (file_) std::fclose(file_);
}

bool Trace::Open(const std::string& path) {
    if (file_) std::fclose(file_);
    file_ = std::fopen(path.c_str(), "w");
    return file_ != nullptr;
}

void Trace::Write(const nlohmann::json& fields) {
    if (!IsRecording()) return;
    nlohmann::ordered_json line = nlohmann::ordered_json::object();
    line["frame"] = frame_;
    line["t"] = std::round(time_ * 1e6) / 1e6;
    for (auto it = fields.begin(); it != fields.end(); ++it) line[it.key()] = it.value();
    if (file_) {
        const std::string s = line.dump();
        std::fwrite(s.data(), 1, s.size(), file_);
        std::fputc('\n', file_);
    }
    if (listener_) listener_(line);
}

void Trace::Flush() {
    if (file_) std::fflush(file_);
}

void TraceAnalytics::LevelStarted(const std::string& label) {
    trace_.Write({{"analytics", "level_started"}, {"label", label}});
}

void TraceAnalytics::LevelFinished(bool completed, float score, const std::map<std::string, std::string>&) {
    trace_.Write({{"analytics", "level_finished"}, {"completed", completed}, {"score", score}});
}

}  // namespace engine
