// Sinks are kept in installation order; the log is used from the main thread only.
#include "engine/core/log.h"

#include <utility>
#include <vector>

namespace engine {
namespace {

// Keeps the installed sinks, each under an id that its LogSinkScope remembers, so guards may be
// destroyed in any order and each removes only its own entry.
struct Entry {
    int id;
    LogSink sink;
};

std::vector<Entry>& Sinks() {
    static std::vector<Entry> sinks;
    return sinks;
}

int nextId = 0;

}  // namespace

const char* LogLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "info";
}

void Log(LogLevel level, std::string_view text) {
    // A sink must not install or remove sinks during this call, as that changes the vector being
    // walked.
    for (const Entry& e : Sinks()) e.sink(level, text);
}

LogSinkScope::LogSinkScope(LogSink sink) : id_(nextId++) { Sinks().push_back({id_, std::move(sink)}); }

LogSinkScope::~LogSinkScope() {
    auto& sinks = Sinks();
    for (auto it = sinks.begin(); it != sinks.end(); ++it)
        if (it->id == id_) {
            sinks.erase(it);
            break;
        }
}

}  // namespace engine
