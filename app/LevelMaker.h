// Where a run's generated levels (a day's race, an endless level) come from. The desktop's programs
// make them from the content's word list; the web build's are built without the generator, because
// the page has no word list to make them of yet, and leaving it out keeps it off the page's download.
#pragma once

#include "game/core/LevelId.h"
#include "game/level/LevelData.h"
#include "game/level/WordList.h"

#include <optional>
#include <string>

namespace app {

/// Makes the generated level `id` from the word list of the content folder `content`, read into
/// `words` the first time and kept there for the next. Throws LevelFileError, naming the file, when
/// the content cannot make it (and always in the web build).
[[nodiscard]] game::LevelData MakeGeneratedLevel(const std::string& content, std::optional<game::WordList>& words,
                                                 const game::LevelId& id);

}  // namespace app
