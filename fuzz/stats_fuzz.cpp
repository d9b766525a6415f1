// The stats file's reader: any text is stats or nothing with the reason said, and stats that were
// read are written back to text that reads as the same stats, whatever else the file held.
#include "engine/store/json_store.h"
#include "fuzz/FuzzCheck.h"
#include "game/core/PlayerStats.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > game::kMaxStatsBytes) return 0;  // the store reads no more
    std::string error;
    auto document = engine::JsonStore::Parse(fuzz::Text(data, size), game::PlayerStatsProblem, error);
    if (!document) {
        fuzz::RequireClearMessage(error);
        return 0;
    }
    std::string problem;
    const auto stats = game::ReadPlayerStats(*document, problem);
    fuzz::Require(stats.has_value(), "a document the store took is not stats");
    game::WritePlayerStats(*stats, *document);
    const auto again = engine::JsonStore::Parse(document->dump(2), game::PlayerStatsProblem, error);
    fuzz::Require(again.has_value(), "written stats do not read back");
    fuzz::Require(game::ReadPlayerStats(*again, problem) == stats, "written stats read back as other stats");
    return 0;
}
