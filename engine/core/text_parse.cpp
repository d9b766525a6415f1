#include "engine/core/text_parse.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace engine {
namespace {

bool IsSpace(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

/// Whether all of `text` is a number as people write one: a sign, digits with or without a point, an
/// exponent. What else strtod reads (hexadecimal, "inf", "nan", blanks before) is none of ours.
bool IsDecimal(std::string_view text) {
    size_t i = 0;
    const auto skipDigits = [&] {
        const size_t from = i;
        while (i < text.size() && IsDigit(text[i])) ++i;
        return i - from;
    };
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    size_t digits = skipDigits();
    if (i < text.size() && text[i] == '.') {
        ++i;
        digits += skipDigits();
    }
    if (digits == 0) return false;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
        if (skipDigits() == 0) return false;
    }
    return i == text.size();
}

}  // namespace

std::vector<std::string_view> SplitLines(std::string_view text) {
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const size_t end = text.find('\n');
        lines.push_back(text.substr(0, end));
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    }
    return lines;
}

std::vector<std::string> SplitAtSpaces(std::string_view text) {
    std::vector<std::string> words;
    size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && IsSpace(text[i])) ++i;
        const size_t start = i;
        while (i < text.size() && !IsSpace(text[i])) ++i;
        if (i > start) words.emplace_back(text.substr(start, i - start));
    }
    return words;
}

bool ReadNumber(const std::string& text, double& out) {
    if (!IsDecimal(text)) return false;
    char* end = nullptr;
    out = std::strtod(text.c_str(), &end);
    return end == text.c_str() + text.size() && std::isfinite(out);
}

std::string ExactDecimal(double value) {
    // Plain decimals (as a script is written by hand), as few as read back exactly.
    char buf[400];
#ifdef __cpp_lib_to_chars
    return {buf, std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed).ptr};
#else
    // A standard library without floating-point std::to_chars: the fewest significant digits that read
    // back (at most 17), then as many decimals as they take.
    const auto exact = [&buf, value](const char* format, int digits) {
        std::snprintf(buf, sizeof buf, format, digits, value);
        return std::strtod(buf, nullptr) == value;
    };
    int digits = 1;
    while (digits < 17 && !exact("%.*e", digits - 1)) ++digits;
    int decimals = std::max(0, digits - 1 - std::atoi(std::strchr(buf, 'e') + 1));
    while (decimals > 0 && exact("%.*f", decimals - 1)) --decimals;
    while (!exact("%.*f", decimals)) ++decimals;
    return buf;
#endif
}

}  // namespace engine
