// The publisher's analytics service: a level-started and a level-finished report.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Analytics {
public:
    virtual ~Analytics() = default;
    virtual void LevelStarted(const std::string& label) = 0;
    /// `properties` are extra report fields; the game always passes none.
    virtual void LevelFinished(bool completed, float score, const std::map<std::string, std::string>& properties) = 0;
};

/// Appends one JSON object per line to a file, each record whole or not at all. The first record that
/// cannot be written (a full disk, a folder in the way) brings one warning; later ones are still tried,
/// quietly. A file that has reached kRotateBytes becomes `<path>.1` (replacing the older one there)
/// and a new file begins, so the reports of the last games are kept in a bounded space; games on one
/// file that find it full at once move it once.
class FileAnalytics final : public Analytics {
public:
    static constexpr long kRotateBytes = 64 * 1024;

    explicit FileAnalytics(std::string path);
    ~FileAnalytics() override;
    FileAnalytics(const FileAnalytics&) = delete;
    FileAnalytics& operator=(const FileAnalytics&) = delete;

    /// Checks the place before the first report: a FIFO is opened now, and kept open for the run
    /// (opening it for each report would end its reader's input each time); false, saying why in
    /// `error`, when it has no reader. Anything else is left for the reports to find.
    bool Open(std::string& error);
    void LevelStarted(const std::string& label) override;
    void LevelFinished(bool completed, float score, const std::map<std::string, std::string>& properties) override;

private:
    void Append(const std::string& line);
    /// Moves the file open as `fd` aside when `adding` bytes would take it past the limit, unless another
    /// game did so since; true when the record belongs in a new file at the path.
    bool RotateIfFull(int fd, size_t adding) const;
    std::string path_;
    int pipe_ = -1;  ///< the FIFO kept open by Open, if the path is one
    bool warned_ = false;
};

/// Sends each report to several services (the file sink and the trace).
class AnalyticsFanout final : public Analytics {
public:
    void Add(Analytics* sink) { sinks_.push_back(sink); }
    void LevelStarted(const std::string& label) override {
        for (auto* s : sinks_) s->LevelStarted(label);
    }
    void LevelFinished(bool completed, float score, const std::map<std::string, std::string>& p) override {
        for (auto* s : sinks_) s->LevelFinished(completed, score, p);
    }

private:
    std::vector<Analytics*> sinks_;
};

/// Keeps reports in memory (tests).
class RecordingAnalytics final : public Analytics {
public:
    struct Report {
        std::string kind;  ///< "level_started" or "level_finished"
        std::string label;
        bool completed = false;
        float score = 0;
    };
    std::vector<Report> reports;
    void LevelStarted(const std::string& label) override { reports.push_back({"level_started", label}); }
    void LevelFinished(bool completed, float score, const std::map<std::string, std::string>&) override {
        reports.push_back({"level_finished", "", completed, score});
    }
};

}  // namespace engine
