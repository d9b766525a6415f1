// Runs the spellrace binary headless in a scratch folder and reads back its trace.
#pragma once

#include <nlohmann/json.hpp>

#include <sys/wait.h>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace e2e {

struct Run {
    int status = -1;
    std::string output;
    std::vector<nlohmann::json> trace;

    /// Trace lines that have `key` equal to `value`.
    [[nodiscard]] std::vector<nlohmann::json> Lines(const std::string& key, const nlohmann::json& value) const {
        std::vector<nlohmann::json> out;
        for (const auto& l : trace)
            if (l.contains(key) && l[key] == value) out.push_back(l);
        return out;
    }
    [[nodiscard]] int Count(const std::string& key, const nlohmann::json& value) const {
        return static_cast<int>(Lines(key, value).size());
    }
};

/// The lines of a trace file.
inline std::vector<nlohmann::json> ReadTrace(const std::string& path) {
    std::vector<nlohmann::json> lines;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) lines.push_back(nlohmann::json::parse(line));
    return lines;
}

/// Every trace line but the log, whose lines name files that differ from run to run.
inline std::vector<std::string> GameLines(const std::vector<nlohmann::json>& trace) {
    std::vector<std::string> out;
    for (const auto& l : trace)
        if (!l.contains("log")) out.push_back(l.dump());
    return out;
}

/// The player's stack and runner happenings as "frame event", frames counted from the race's first tap:
/// what a replay of the race, or a ghost of it, must repeat on the same frames.
inline std::vector<std::string> PlayerRace(const std::vector<nlohmann::json>& trace) {
    std::vector<std::string> out;
    int64_t start = -1;
    for (const auto& l : trace) {
        const std::string event = l.value("event", "");
        if (event == "OnGameStart" && start < 0) start = l["frame"];
        if (start >= 0 &&
            (event == "OnNewInputKey" || event == "OnMovePlayer" || event == "OnBoxDropped" || event == "OnLevelEnd"))
            out.push_back(std::to_string(l["frame"].get<int64_t>() - start) + " " + event);
    }
    return out;
}

/// A scratch folder, removed with the object.
class Scratch {
public:
    Scratch() {
        std::string tmpl = (std::filesystem::temp_directory_path() / "spellrace-e2e-XXXXXX").string();
        dir_ = mkdtemp(tmpl.data());
    }
    ~Scratch() { std::filesystem::remove_all(dir_); }
    [[nodiscard]] std::string Path(const std::string& name) const { return dir_ + "/" + name; }
    void Write(const std::string& name, const std::string& text) const { std::ofstream(Path(name)) << text; }
    [[nodiscard]] std::string Read(const std::string& name) const {
        std::ifstream in(Path(name));
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    [[nodiscard]] std::vector<std::string> Files() const {
        std::vector<std::string> out;
        for (const auto& e : std::filesystem::directory_iterator(dir_)) out.push_back(e.path().filename().string());
        return out;
    }
    [[nodiscard]] const std::string& dir() const { return dir_; }

private:
    std::string dir_;
};

/// Runs the game with `args` (an analytics file, a settings file and the trace `traceName` in `scratch`
/// are added; a later --settings in `args` wins). `program` is the shell command that starts it: the
/// build's binary unless a test puts a copy elsewhere.
inline Run RunGame(const Scratch& scratch, const std::string& args, const std::string& program = SPELLRACE_BINARY,
                   const std::string& traceName = "trace.jsonl") {
    const std::string trace = scratch.Path(traceName);
    const std::string cmd = program + " --headless --quiet --analytics " + scratch.Path("analytics.jsonl") +
                            " --settings " + scratch.Path("settings.json") + " --trace " + trace + " " + args + " 2>&1";
    Run r;
    FILE* p = popen(cmd.c_str(), "r");
    char buf[4096];
    while (p && std::fgets(buf, sizeof buf, p)) r.output += buf;
    const int raw = p ? pclose(p) : -1;
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    r.trace = ReadTrace(trace);
    return r;
}

}  // namespace e2e
