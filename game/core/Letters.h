// A word's letters as the pad shows them: one character each, which may take several bytes.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace game {

/// Splits a word into the pad's letters (each dot shows one character, which may take several bytes).
std::vector<std::string> SplitLetters(const std::string& word);
/// Where the letter of SplitLetters that starts at `at` in `word` ends: its first byte and the
/// continuation bytes after it.
[[nodiscard]] inline size_t LetterEnd(std::string_view word, size_t at) {
    size_t end = at + 1;
    while (end < word.size() && (static_cast<unsigned char>(word[end]) & 0xC0) == 0x80) ++end;
    return end;
}

}  // namespace game
