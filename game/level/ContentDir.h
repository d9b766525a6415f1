// Where the game's content (levels/) is: named by the player, built beside the program, or installed.
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

namespace game {

/// The places a content search tried, in order, and the first that holds a levels/ folder.
struct ContentSearch {
    std::string dir;                 ///< empty: none of them holds levels/
    std::vector<std::string> tried;  ///< every folder looked at, the found one last
};

/// Looks beside the running program: first the source tree a build tree's marker file names
/// (a relative path written when the build was configured), then the installed data folder
/// (../share/spellrace from bin/, as the install rules lay it out). No absolute path is built in.
[[nodiscard]] ContentSearch FindContent();

/// No content where the game looked; the message names every place tried.
class ContentNotFound : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// $SPELLRACE_CONTENT when set, else FindContent's folder. Throws ContentNotFound.
std::string ContentDir();

}  // namespace game
