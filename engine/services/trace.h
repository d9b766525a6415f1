// The trace: one JSON object per line for every happening of a run, each stamped with frame and time.
#pragma once

#include "engine/services/analytics.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>

namespace engine {

class Trace {
public:
    /// A trace that records nothing until Open succeeds.
    Trace() = default;
    ~Trace();
    Trace(const Trace&) = delete;
    Trace& operator=(const Trace&) = delete;

    /// Starts writing to a file; false when it cannot be created.
    bool Open(const std::string& path);
    /// Also hands every line to a callback (tests, the console summary).
    void SetListener(std::function<void(const nlohmann::json&)> listener) { listener_ = std::move(listener); }
    [[nodiscard]] bool IsRecording() const { return file_ != nullptr || static_cast<bool>(listener_); }

    /// Sets the stamp of the lines that follow.
    void SetClock(int64_t frame, double time) {
        frame_ = frame;
        time_ = time;
    }
    /// Writes one line: {"frame":…, "t":…} followed by the fields of `fields`.
    void Write(const nlohmann::json& fields);
    void Flush();

private:
    std::FILE* file_ = nullptr;
    std::function<void(const nlohmann::json&)> listener_;
    int64_t frame_ = 0;
    double time_ = 0;
};

/// Records the analytics reports in the trace.
class TraceAnalytics final : public Analytics {
public:
    explicit TraceAnalytics(Trace& trace) : trace_(trace) {}
    void LevelStarted(const std::string& label) override;
    void LevelFinished(bool completed, float score, const std::map<std::string, std::string>& properties) override;

private:
    Trace& trace_;
};

}  // namespace engine
