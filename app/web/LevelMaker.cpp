// The web build makes no generated levels: the page offers none (it has no word list), and a link or
// record of one is refused with the same error as content without the list.
#include "app/LevelMaker.h"

namespace app {

game::LevelData MakeGeneratedLevel(const std::string& content, std::optional<game::WordList>&,
                                   const game::LevelId& id) {
    throw game::LevelFileError(content + "/" + game::kCommonWordsFile +
                               ": this build makes no generated levels, such as " + game::LevelName(id));
}

}  // namespace app
