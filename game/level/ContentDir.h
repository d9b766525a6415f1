// Where the game's content (levels/) is: named by the player, built beside the program, or installed.
#pragma once

#include <stdexcept>
#include <string>

namespace game {

/// No content where the game looked; the message names every place tried.
class ContentNotFound : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// $SPELLRACE_CONTENT when set; else the first folder holding levels/ beside the running program:
/// the source tree a build tree's marker file names (a relative path written when the build was
/// configured), then the installed data folder (../share/spellrace from bin/, as the install rules
/// lay it out). No absolute path is built in. Throws ContentNotFound.
std::string ContentDir();

}  // namespace game
