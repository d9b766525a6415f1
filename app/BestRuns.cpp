// A kept run is only ever replaced whole and only by a faster one: a game killed mid-save leaves the old
// one, and a slower win never takes a best away, also when games win at once.
#include "app/BestRuns.h"

#include "engine/core/text_file.h"
#include "engine/store/folder_turn.h"
#include "engine/store/progress_store.h"
#include "engine/store/replacement.h"
#include "game/core/Days.h"

#include <algorithm>
#include <filesystem>
#include <vector>

namespace app {
namespace {

constexpr size_t kMaxRecordBytes = 16 << 20;

/// The finish time of the run kept at `path`, if it is one that a game of `run`'s version races as
/// a rival in `run`'s level: a record of that level, by that version or an earlier one.
std::optional<double> KeptFinish(const std::string& path, const RecordedGame& run) {
    std::string error;
    const auto text = engine::ReadTextFile(path, kMaxRecordBytes, error);
    if (!text) return std::nullopt;
    const auto kept = ParseScript(*text, path);
    if (!kept || !kept->recorded || kept->recorded->id() != run.id() ||
        !RaceableVersion(kept->recorded->version, run.version))
        return std::nullopt;
    return kept->recorded->finish;
}

}  // namespace

void KeepLatestDailyRuns(const std::string& folder, size_t days) {
    // The names sort as their dates do: "Daily-YYYY-MM-DD.script".
    const std::string prefix = "Daily-", suffix = ".script";
    std::vector<std::filesystem::path> runs;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        const std::string name = entry.path().filename().string();
        if (name.size() == prefix.size() + 10 + suffix.size() && name.rfind(prefix, 0) == 0 && name.ends_with(suffix) &&
            game::DayNumber(name.substr(prefix.size(), 10)))
            runs.push_back(entry.path());
    }
    if (runs.size() <= days) return;
    std::sort(runs.begin(), runs.end());
    for (size_t i = 0; i + days < runs.size(); ++i) std::filesystem::remove(runs[i], error);
}

std::string BestRunPath(const std::string& storePath, const game::LevelId& level) {
    return engine::FolderOf(storePath) + "/records/" + game::LevelFileStem(level) + ".script";
}

Result<bool> KeepIfFaster(const std::string& path, const Script& run) {
    if (!run.recorded || !run.recorded->finish) return false;
    const std::string folder = engine::FolderOf(path);
    if (!engine::MakeDirectories(folder)) return Failure{"cannot make the folder of " + path};
    // Games whose stores share a folder keep their runs in one records folder: each looks at a kept run
    // and replaces it in a turn of its own.
    const engine::FolderTurn turn(folder);
    engine::RemoveLeftovers(path, true);
    if (const auto kept = KeptFinish(path, *run.recorded); kept && *kept <= *run.recorded->finish) return false;
    // Not synced to the disk: a kept run cut short by a crash reads as none, and the next win replaces it.
    engine::Replacement next(path);
    if (std::string error; !next.Commit(RecordText(run), false, error))
        return Failure{"cannot write " + path + ": " + error};
    return true;
}

}  // namespace app
