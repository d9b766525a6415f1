// The document is checked whole when it is read, so its owner reads it without checks afterwards; its
// changes keep it within the same bounds.
#include "engine/store/json_store.h"

#include "engine/core/log.h"
#include "engine/core/text_file.h"
#include "engine/store/folder_turn.h"
#include "engine/store/progress_store.h"
#include "engine/store/replacement.h"

namespace engine {

namespace {

/// Whether the JSON text opens more than `most` arrays or objects inside one another, counted from its
/// brackets outside strings (text that is no JSON at all may count as either; the parser refuses it).
bool NestedDeeperThan(const std::string& text, int most) {
    int depth = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > most) return true;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return false;
}

}  // namespace

std::optional<nlohmann::json> JsonStore::Parse(const std::string& text, const Validator& validator,
                                               std::string& error) {
    if (text.find_first_not_of(" \t\r\n") == std::string::npos) {
        error = "empty";
        return std::nullopt;
    }
    if (NestedDeeperThan(text, kMaxDepth)) {
        error = "nested deeper than " + std::to_string(kMaxDepth) + " levels";
        return std::nullopt;
    }
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded()) {
        error = "not valid JSON";
        return std::nullopt;
    }
    if (!j.is_object()) {
        error = "not a JSON object";
        return std::nullopt;
    }
    if (validator) error = validator(j);
    if (!error.empty()) return std::nullopt;
    return j;
}

void JsonStore::Check(const std::string& path, const std::string& label) {
    // The progress store's reader refuses the same paths, and a store not held asks no lock.
    ProgressStore::Check(path, label, ProgressStore::Access::Shared);
}

JsonStore::JsonStore(std::string path, std::string label, size_t maxBytes, Validator validator, bool saving)
    : path_(std::move(path)), label_(std::move(label)), maxBytes_(maxBytes), validator_(std::move(validator)) {
    const std::string file = FollowLinks(path_, label_);
    std::string error;
    FileProblem problem = FileProblem::None;
    const std::optional<std::string> text = ReadTextFile(file, maxBytes_, error, &problem);
    if (problem == FileProblem::NotRegular || problem == FileProblem::Unreadable)
        throw StoreError(label_ + " " + path_ + " " + error);
    if (saving) {
        file_ = file;
        RemoveLeftovers(file_, true);  // another game's save may be under way
    }
    if (problem == FileProblem::Missing) return;
    std::optional<nlohmann::json> parsed;
    if (text) parsed = Parse(*text, validator_, error);
    if (parsed)
        document_ = std::move(*parsed);
    else
        Damaged(error);
}

void JsonStore::Damaged(const std::string& problem) {
    if (file_.empty()) {
        LogWarning(label_ + " " + path_ + " is damaged (" + problem + "); starting from defaults");
        return;
    }
    std::error_code ec;
    const std::string aside = SetAside(file_, ec);
    if (ec) {
        LogWarning(label_ + " " + path_ + " is damaged (" + problem + ") and could not be moved aside (" +
                   ec.message() + "); starting from defaults");
        // Saving would overwrite the damaged file: nothing is saved, so nothing is lost.
        file_.clear();
        return;
    }
    setAside_ = aside;
    LogWarning(label_ + " " + path_ + " is damaged (" + problem + "); kept as " + aside + "; starting from defaults");
}

std::optional<nlohmann::json> JsonStore::ReadFile() {
    std::string error;
    FileProblem problem = FileProblem::None;
    const std::optional<std::string> text = ReadTextFile(file_, maxBytes_, error, &problem);
    if (problem == FileProblem::Missing) return nlohmann::json::object();
    if (problem == FileProblem::NotRegular || problem == FileProblem::Unreadable) return std::nullopt;
    if (text)
        if (auto parsed = Parse(*text, validator_, error)) return parsed;
    Damaged(error);
    return nlohmann::json::object();
}

void JsonStore::Make(Change change) {
    change(document_);
    unsaved_.push_back(std::move(change));
}

void JsonStore::SaveRequested() {
    if (!unsaved_.empty()) Save();
}

bool JsonStore::Save() {
    if (file_.empty()) {
        unsaved_.clear();      // kept in memory only: the document holds every change
        return path_.empty();  // a store that cannot save said so when it opened
    }
    const std::string folder = FolderOf(file_);
    MakeDirectories(folder);
    const FolderTurn turn(folder);
    // A file that cannot be read at all has nothing to build on: this game's document is written (and
    // the rename over what is there fails, saying why).
    std::optional<nlohmann::json> next = ReadFile();
    if (file_.empty()) return false;  // damaged, and could not be moved aside: said so
    if (next)
        for (const Change& change : unsaved_) change(*next);
    else
        next = document_;
    std::string why;
    Replacement replacement(file_);
    if (!replacement.Commit(next->dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n", true, why)) {
        saveError_ = "cannot save " + label_ + " " + path_ + ": " + why;
        LogError(saveError_);
        return false;
    }
    document_ = std::move(*next);
    unsaved_.clear();
    saveError_.clear();
    if (writeBack_) writeBack_();
    return true;
}

}  // namespace engine
