// Input scripts: any text is a list of commands in time order, or refused with a sentence naming the file.
#include "app/Script.h"
#include "fuzz/FuzzCheck.h"

#include <algorithm>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto script = app::ParseScript(fuzz::Text(data, size), fuzz::kInputName);
    if (!script) {
        fuzz::RequireClearMessage(script.why(), fuzz::kInputName);
        return 0;
    }
    const auto& commands = script->commands;
    fuzz::Require(std::is_sorted(commands.begin(), commands.end(),
                                 [](const app::ScriptCommand& a, const app::ScriptCommand& b) { return a.at < b.at; }),
                  "commands are not in time order");
    return 0;
}
