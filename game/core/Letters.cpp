/*
 * Cuts a word into whole UTF-8 characters, using each letter's end as the next one's start.
 */
#include "game/core/Letters.h"

namespace game {

std::vector<std::string> SplitLetters(const std::string& word) {
    std::vector<std::string> out;
    for (size_t at = 0, end = 0; at < word.size(); at = end) {
        end = LetterEnd(word, at);
        out.emplace_back(word, at, end - at);
    }
    return out;
}

}  // namespace game
