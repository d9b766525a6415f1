// Share links: any text either reads back as a record, which packs again into a link that reads back
// to the same record, or is refused with a sentence; and any record that parses makes a link that
// reads back to its text.
#include "app/GhostLink.h"
#include "fuzz/FuzzCheck.h"

namespace {
constexpr const char* kVersion = "1.0.0";
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text = fuzz::Text(data, size);
    const auto read = app::ReadGhostLink(text, kVersion);
    if (read) {
        const auto record = app::ParseGhostRecord(*read, "the link");
        fuzz::Require(static_cast<bool>(record), "a link's record does not parse");
        const auto again = app::ReadGhostLink(app::MakeGhostLink(*record), kVersion);
        fuzz::Require(again && *again == *read, "a link's record does not pack back into itself");
    } else {
        fuzz::RequireClearMessage(read.why());
    }
    auto record = app::ParseGhostRecord(text, fuzz::kInputName);
    if (!record) return 0;
    record->recorded->version = kVersion;
    // Only what a recorder writes is ever packed: pointer, key and screen commands.
    for (const auto& c : record->commands)
        if (c.kind == app::ScriptCommand::Kind::Tap || c.kind == app::ScriptCommand::Kind::Word) return 0;
    const auto back = app::ReadGhostLink(app::MakeGhostLink(*record), kVersion);
    fuzz::Require(back && *back == app::RecordText(*record), "a record does not come back from its link");
    return 0;
}
