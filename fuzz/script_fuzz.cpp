// Input scripts: any text is a list of commands in time order, or a ScriptError naming the file.
#include "app/Script.h"
#include "fuzz/FuzzCheck.h"

#include <algorithm>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    try {
        const auto commands = app::ParseScript(fuzz::Text(data, size), fuzz::kInputName).commands;
        fuzz::Require(std::is_sorted(commands.begin(), commands.end(),
                                     [](const app::ScriptCommand& a, const app::ScriptCommand& b) { return a.at < b.at; }),
                      "commands are not in time order");
    } catch (const app::ScriptError& e) {
        fuzz::RequireClearMessage(e.what(), fuzz::kInputName);
    }
    return 0;
}
