// The linter's word rules beyond each listed word: a level takes every common word its pad spells,
// names the ones it leaves out, and knows the other real words the pad spells so a refusal can say so.
#pragma once

#include "game/level/LevelData.h"
#include "tools/lint/LevelLint.h"

#include <string>
#include <vector>

namespace tools {

/// Adds a problem for every common word of three letters or more the pad spells that is neither on
/// the list nor in `excluded`, for every excluded or other word that does not belong there, and for
/// every real word the pad spells that is in neither list nor `otherWords`.
void LintWordLists(const game::LevelData& level, const WordLists& lists, std::vector<std::string>& out);

/// Adds a problem when the ramp's letters do not spell a real word.
void LintRampWord(const game::LevelData& level, const Dictionary& dictionary, std::vector<std::string>& out);

}  // namespace tools
