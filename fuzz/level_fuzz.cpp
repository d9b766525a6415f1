// Level files: any text is a level or a LevelFileError whose message names the file.
#include "fuzz/FuzzCheck.h"
#include "game/level/LevelData.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    try {
        game::ParseLevel(fuzz::Text(data, size), fuzz::kInputName, 12);
    } catch (const game::LevelFileError& e) {
        fuzz::RequireClearMessage(e.what(), fuzz::kInputName);
    }
    return 0;
}
