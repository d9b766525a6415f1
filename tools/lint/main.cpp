// spellrace-lint: checks level files and prints one line per problem; exit 1 when any is found. With
// --fill it first writes each file's "excluded" and "otherWords" for its pad and list.
#include "game/level/LevelData.h"
#include "tools/lint/FillWords.h"
#include "tools/lint/LevelLint.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <tuple>
#include <vector>

namespace {

/// Rewrites the word lists of the level file `path`; false, with the reason printed, when it cannot.
bool Fill(const std::string& path, int number, const tools::WordLists& lists) {
    std::string text;
    {
        // Binary mode keeps line endings as they are, so the comparison with the filled text below
        // is byte for byte. The inner block closes the file before it is replaced.
        std::ifstream in(path, std::ios::binary);
        text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    std::string filled;
    try {
        filled = tools::WithWordLists(text, tools::WordListsFor(game::ParseLevel(text, path, number), lists));
    } catch (const game::LevelFileError& e) {
        std::fprintf(stderr, "spellrace-lint: %s\n", e.what());
        return false;
    }
    // An empty result is how WithWordLists signals that it found no place for the lists.
    if (filled.empty()) {
        std::fprintf(stderr, "spellrace-lint: %s: words: no word string to write the lists after\n", path.c_str());
        return false;
    }
    // A file whose lists are already right is not written at all.
    if (filled == text) return true;
    const std::string temporary = path + ".fill";
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before the rename. The temporary lies beside the level file, so the rename stays within
    // one directory.
    std::ofstream(temporary, std::ios::binary) << filled;
    std::error_code error;
    std::filesystem::rename(temporary, path, error);
    if (error) std::fprintf(stderr, "spellrace-lint: %s: %s\n", path.c_str(), error.message().c_str());
    return !error;
}

}  // namespace

int main(int argc, char** argv) {
    bool fill = false;
    std::string dict = tools::kDefaultDictionary, common = tools::kDefaultCommonWords;
    std::vector<std::string> files;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // An option given last, without its value, fails this test and falls through to the usage
        // message.
        if (a == "--dict" && i + 1 < argc) {
            dict = argv[++i];
        } else if (a == "--common" && i + 1 < argc) {
            common = argv[++i];
        } else if (a == "--fill") {
            fill = true;
        } else if (a == "--version") {
            std::printf("spellrace-lint %s\n", SPELLRACE_VERSION);
            return 0;
        } else if (a.rfind("--", 0) == 0) {
            std::fprintf(
                stderr,
                "usage: spellrace-lint [--fill] [--dict WORDLIST] [--common WORDLIST] LEVEL.json... | --version\n");
            return 2;
        } else {
            files.push_back(a);
        }
    }
    const tools::WordLists lists{tools::Dictionary::Load(dict), tools::Dictionary::Load(common)};
    // An empty list must stop the run: without common words none would be reported missing, and
    // without the full list every entry of otherWords would be reported as unknown.
    for (const auto& [list, path, package] :
         {std::tuple{&lists.all, dict, "wamerican"}, std::tuple{&lists.common, common, "wamerican-small"}}) {
        if (list->empty()) {
            std::fprintf(stderr, "spellrace-lint: the word list %s is missing or empty (install %s)\n", path.c_str(),
                         package);
            return 2;
        }
    }
    int problems = 0;
    for (const auto& f : files) {
        std::smatch m;
        // "levels/Level12.json" gives 12; a name that does not end this way gives 0.
        const int number = std::regex_search(f, m, std::regex("Level([0-9]+)\\.json$")) ? std::stoi(m[1]) : 0;
        // Filling comes first so that the linter reads the rewritten file. A failure ends the run
        // at once: earlier files stay filled, later ones are not looked at.
        if (fill && !Fill(f, number, lists)) return 2;
        for (const auto& p : tools::LintLevelFile(f, number, lists)) {
            std::printf("%s\n", p.c_str());
            ++problems;
        }
    }
    if (problems == 0) std::printf("%zu level files: no problems\n", files.size());
    // The count itself is not returned, since POSIX keeps only the low eight bits of an exit
    // status and 256 problems would read as success.
    return problems == 0 ? 0 : 1;
}
