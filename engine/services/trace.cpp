// Lines are formatted into one buffer that goes to the file when the run flushes (after every frame)
// or the buffer grows large; the stamp rounds time to microseconds so traces compare equal across
// runs. A listener gets each line read back as a document, so only a run with one pays for that.
#include "engine/services/trace.h"

#include "engine/core/check.h"
#include "engine/core/json_text.h"

#include <cmath>

namespace engine {

namespace {
constexpr size_t kFlushBytes = 1 << 16;  ///< a buffer this full goes to the file before the frame ends
}

Trace::~Trace() { Flush(); }

bool Trace::Open(const std::string& path, std::string& error) {
    Flush();
    return file_.Open(path, error);
}

Trace::Line Trace::Write() {
    if (!IsRecording()) return Line(nullptr);
    SPELLRACE_ASSERT(!lineOpen_, "a trace line was begun while another was being written");
    lineOpen_ = true;
    lineStart_ = buffer_.size();
    buffer_ += "{\"frame\":";
    AppendJsonNumber(buffer_, frame_);
    buffer_ += ",\"t\":";
    AppendJsonNumber(buffer_, std::round(time_ * 1e6) / 1e6);
    return Line(this);
}

void Trace::EndLine() {
    buffer_ += "}\n";
    lineOpen_ = false;
    if (listener_)
        // Read through the same (const) iterators as every other text the game parses, so the page
        // carries one copy of the JSON parser.
        listener_(
            nlohmann::json::parse(buffer_.cbegin() + static_cast<std::ptrdiff_t>(lineStart_), buffer_.cend() - 1));
    if (!file_.IsOpen())
        buffer_.clear();
    else if (buffer_.size() >= kFlushBytes)
        Flush();
}

void Trace::Flush() {
    file_.Write(buffer_);
    buffer_.clear();
}

Trace::Line::~Line() {
    if (trace_) trace_->EndLine();
}

bool Trace::Line::Key(std::string_view key) {
    if (!trace_) return false;
    SPELLRACE_ASSERT(lastKey_.empty() || lastKey_ < key, "trace fields must come in the order of their keys");
    lastKey_ = key;
    trace_->buffer_ += ',';
    AppendJsonString(trace_->buffer_, key);
    trace_->buffer_ += ':';
    return true;
}

Trace::Line& Trace::Line::Add(std::string_view key, std::string_view text) {
    if (Key(key)) AppendJsonString(trace_->buffer_, text);
    return *this;
}

Trace::Line& Trace::Line::Add(std::string_view key, bool value) {
    if (Key(key)) trace_->buffer_ += value ? "true" : "false";
    return *this;
}

Trace::Line& Trace::Line::Add(std::string_view key, int64_t value) {
    if (Key(key)) AppendJsonNumber(trace_->buffer_, value);
    return *this;
}

Trace::Line& Trace::Line::Add(std::string_view key, uint64_t value) {
    if (Key(key)) AppendJsonNumber(trace_->buffer_, value);
    return *this;
}

Trace::Line& Trace::Line::Add(std::string_view key, double value) {
    if (Key(key)) AppendJsonNumber(trace_->buffer_, value);
    return *this;
}

Trace::Line& Trace::Line::AddJson(std::string_view key, std::string_view json) {
    if (Key(key)) trace_->buffer_ += json;
    return *this;
}

void TraceAnalytics::LevelStarted(const std::string& label) {
    trace_.Write().Add("analytics", "level_started").Add("label", label);
}

void TraceAnalytics::LevelFinished(bool completed, float score, const std::map<std::string, std::string>&) {
    trace_.Write()
        .Add("analytics", "level_finished")
        .Add("completed", completed)
        .Add("score", static_cast<double>(score));
}

}  // namespace engine
