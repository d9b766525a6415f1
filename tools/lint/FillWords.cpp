// The fields are found by their keys in the text rather than rewritten from parsed JSON, so the
// file keeps its layout and every other field's spelling.
#include "tools/lint/FillWords.h"

#include <regex>

namespace tools {

namespace {

std::string Joined(const std::vector<std::string>& words) {
    std::string out;
    for (const std::string& w : words) out += (out.empty() ? "" : ",") + w;
    return out;
}

/// Replaces the string of the field `key`; false when the text has none.
bool Replace(std::string& text, const std::string& key, const std::string& value) {
    const std::regex field("(\"" + key + "\"\\s*:\\s*\")[^\"]*\"");
    std::smatch m;
    if (!std::regex_search(text, m, field)) return false;
    text.replace(size_t(m.position(0)), size_t(m.length(0)), m[1].str() + value + "\"");
    return true;
}

}  // namespace

std::string WithWordLists(const std::string& text, const PadWordLists& lists) {
    std::string out = text;
    const std::regex words("\n([ \t]*)\"words\"\\s*:\\s*\"[^\"]*\",?");
    // Added in reverse, each right after "words", so they end up in the order of the format.
    for (const auto& [key, value] : {std::pair{std::string("otherWords"), Joined(lists.otherWords)},
                                     std::pair{std::string("excluded"), Joined(lists.excluded)}}) {
        if (Replace(out, key, value) || (key == "excluded" && value.empty())) continue;
        std::smatch m;
        if (!std::regex_search(out, m, words) || m[0].str().back() != ',') return "";
        out.insert(size_t(m.position(0) + m.length(0)), "\n" + m[1].str() + "\"" + key + "\": \"" + value + "\",");
    }
    return out;
}

}  // namespace tools
