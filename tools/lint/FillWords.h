// Writes a level file's "excluded" and "otherWords" for its pad and list, so a changed pad or list
// only needs the linter run with --fill, and the common words it names chosen by hand.
#pragma once

#include "tools/lint/WordLint.h"

#include <string>

namespace tools {

/// `text`, a level file, with its "excluded" and "otherWords" strings replaced by those of `lists`,
/// everything else as it was; a field the file lacks is added after "words" (an empty "excluded" is
/// not). Empty when the file has no "words" string to add them after.
[[nodiscard]] std::string WithWordLists(const std::string& text, const PadWordLists& lists);

}  // namespace tools
