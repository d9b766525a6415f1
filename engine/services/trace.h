// The trace: one JSON object per line for every happening of a run, each stamped with frame and time.
#pragma once

#include "engine/core/line_file.h"
#include "engine/services/analytics.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace engine {

class Trace {
public:
    /// One line being written: {"frame":…,"t":…, then the fields}. The fields are added in the order
    /// of their keys, the order a JSON document prints them in, so the lines read as they always
    /// have. It is formatted straight into the trace's buffer and ends when the Line goes (the end
    /// of the statement that began it): `trace.Write().Add("key", key).Add("store", "set")`. The
    /// values of a line must not write lines of their own.
    class Line {
    public:
        ~Line();
        Line(const Line&) = delete;
        Line& operator=(const Line&) = delete;

        Line& Add(std::string_view key, std::string_view text);
        Line& Add(std::string_view key, const char* text) { return Add(key, std::string_view(text)); }
        Line& Add(std::string_view key, bool value);
        Line& Add(std::string_view key, int value) { return Add(key, static_cast<int64_t>(value)); }
        Line& Add(std::string_view key, int64_t value);
        Line& Add(std::string_view key, uint64_t value);
        Line& Add(std::string_view key, double value);
        /// A value that is JSON text already, as dump() prints it (a bus payload).
        Line& AddJson(std::string_view key, std::string_view json);

    private:
        friend class Trace;
        explicit Line(Trace* trace) : trace_(trace) {}
        /// Writes `,"key":` and says whether the value is wanted.
        bool Key(std::string_view key);
        Trace* trace_;  ///< none when the trace records nothing
        std::string_view lastKey_;
    };

    /// A trace that records nothing until Open succeeds.
    Trace() = default;
    ~Trace();
    Trace(const Trace&) = delete;
    Trace& operator=(const Trace&) = delete;

    /// Starts writing to a file (opened as OpenOutputFile does: a FIFO only with a reader); false, saying
    /// why in `error`, when it cannot.
    bool Open(const std::string& path, std::string& error);
    /// Also hands every line to a callback (tests, the console summary).
    void SetListener(std::function<void(const nlohmann::json&)> listener) { listener_ = std::move(listener); }
    [[nodiscard]] bool IsRecording() const { return file_.IsOpen() || static_cast<bool>(listener_); }

    /// Sets the stamp of the lines that follow.
    void SetClock(int64_t frame, double time) {
        frame_ = frame;
        time_ = time;
    }
    /// Begins a line stamped with the clock; nothing is written when the trace records nothing.
    [[nodiscard]] Line Write();
    /// Hands the lines written so far to the file (see LineFile::Write: once that fails, nothing more).
    void Flush();
    /// Why the file could not take the lines; empty while it can.
    [[nodiscard]] const std::string& writeError() const { return file_.writeError(); }

private:
    void EndLine();

    LineFile file_;
    std::function<void(const nlohmann::json&)> listener_;
    int64_t frame_ = 0;
    double time_ = 0;
    std::string buffer_;    ///< lines not yet handed to the file
    size_t lineStart_ = 0;  ///< where the line being written begins in buffer_
    bool lineOpen_ = false;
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
