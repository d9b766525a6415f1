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
    const app::GhostLinkRead read = app::ReadGhostLink(text, kVersion);
    if (read.recordText) {
        const app::Script record = app::ParseGhostRecord(*read.recordText, "the link");
        const app::GhostLinkRead again = app::ReadGhostLink(app::MakeGhostLink(record), kVersion);
        fuzz::Require(again.recordText && *again.recordText == *read.recordText, "a link's record does not pack back into itself");
    } else {
        fuzz::RequireClearMessage(read.error);
    }
    try {
        app::Script record = app::ParseGhostRecord(text, fuzz::kInputName);
        record.recorded->version = kVersion;
        // Only what a recorder writes is ever packed: pointer, key and screen commands.
        for (const auto& c : record.commands)
            if (c.kind == app::ScriptCommand::Kind::Tap || c.kind == app::ScriptCommand::Kind::Word) return 0;
        const app::GhostLinkRead back = app::ReadGhostLink(app::MakeGhostLink(record), kVersion);
        fuzz::Require(back.recordText && *back.recordText == app::RecordText(record), "a record does not come back from its link");
    } catch (const app::ScriptError&) {
    }
    return 0;
}
