// Cutting text into lines and words, and reading and writing numbers in it: what the game's line-based
// files (scripts, records, camera data) need. Plain string work rather than string streams, whose locale
// machinery would be most of the library code the page downloads.
#pragma once

#include <charconv>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// The lines of `text` without their "\n" (a "\r" before it stays); a last line without a "\n"
/// counts, and nothing follows a last "\n".
[[nodiscard]] std::vector<std::string_view> SplitLines(std::string_view text);
/// The words of `text`: the runs of characters between spaces, tabs and line ends, none empty.
[[nodiscard]] std::vector<std::string> SplitAtSpaces(std::string_view text);
/// Reads all of `text` as a finite decimal number in the C locale's form ("12", "-0.5", ".5", "1e3");
/// false for anything else: white space around it, hexadecimal ("0x10"), "inf" and "nan" included.
[[nodiscard]] bool ReadNumber(const std::string& text, double& out);
/// The shortest plain decimal text (digits, a point, no exponent) that ReadNumber reads back as exactly
/// `value`, a finite number: as few decimals as that takes ("270", "0.1", "0.016666666666666666").
[[nodiscard]] std::string ExactDecimal(double value);
/// Reads all of `text` as a whole number in `base` ("12", "-3"; "ff" in base 16); false for anything
/// else, a number too large for T included.
template <class T>
[[nodiscard]] bool ReadWhole(std::string_view text, T& out, int base = 10) {
    const auto r = std::from_chars(text.data(), text.data() + text.size(), out, base);
    return r.ec == std::errc() && r.ptr == text.data() + text.size();
}

}  // namespace engine
