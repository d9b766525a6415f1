// The document is checked whole when it is read, so its owner reads it without checks afterwards;
// what it writes is what it validated.
#include "engine/store/json_store.h"

#include "engine/core/log.h"
#include "engine/core/text_file.h"
#include "engine/store/progress_store.h"
#include "engine/store/replacement.h"

namespace engine {

std::optional<nlohmann::json> JsonStore::Parse(const std::string& text, const Validator& validator, std::string& error) {
    if (text.find_first_not_of(" \t\r\n") == std::string::npos) {
        error = "empty";
        return std::nullopt;
    }
    bool tooDeep = false;
    // A container starts at the depth of the containers around it: the document itself at 0.
    using Event = nlohmann::json::parse_event_t;
    const nlohmann::json::parser_callback_t depthLimit = [&tooDeep](int depth, Event event, nlohmann::json&) {
        if ((event == Event::object_start || event == Event::array_start) && depth >= kMaxDepth) tooDeep = true;
        return !tooDeep;  // what lies deeper is dropped at once, never built
    };
    nlohmann::json j = nlohmann::json::parse(text, depthLimit, false);
    if (tooDeep) {
        error = "nested deeper than " + std::to_string(kMaxDepth) + " levels";
        return std::nullopt;
    }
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

JsonStore::JsonStore(std::string path, std::string label, size_t maxBytes, const Validator& validator, bool saving)
    : path_(std::move(path)), label_(std::move(label)) {
    const std::string file = FollowLinks(path_, label_);
    std::string error;
    FileProblem problem = FileProblem::None;
    const std::optional<std::string> text = ReadTextFile(file, maxBytes, error, &problem);
    if (problem == FileProblem::NotRegular || problem == FileProblem::Unreadable) throw StoreError(label_ + " " + path_ + " " + error);
    if (saving) {
        file_ = file;
        RemoveLeftovers(file_, false);
    }
    if (problem == FileProblem::Missing) return;
    std::optional<nlohmann::json> parsed;
    if (text) parsed = Parse(*text, validator, error);
    if (parsed) {
        document_ = std::move(*parsed);
        return;
    }
    if (!saving) {
        LogWarning(label_ + " " + path_ + " is damaged (" + error + "); starting from defaults");
        return;
    }
    std::error_code ec;
    const std::string aside = SetAside(file_, ec);
    if (ec) {
        LogWarning(label_ + " " + path_ + " is damaged (" + error + ") and could not be moved aside (" + ec.message() +
                   "); starting from defaults");
        // Saving would overwrite the damaged file: nothing is saved, so nothing is lost.
        file_.clear();
        return;
    }
    setAside_ = aside;
    LogWarning(label_ + " " + path_ + " is damaged (" + error + "); kept as " + aside + "; starting from defaults");
}

void JsonStore::Set(nlohmann::json document) {
    document_ = std::move(document);
    saveRequested_ = true;
}

void JsonStore::SaveRequested() {
    if (saveRequested_) Save();
}

bool JsonStore::Save() {
    saveRequested_ = false;
    if (file_.empty()) return path_.empty();  // a store that cannot save said so when it opened
    std::string why;
    const std::string text = document_.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
    MakeDirectories(FolderOf(file_));
    Replacement next(file_);
    if (!next.Commit(text, true, why)) {
        saveError_ = "cannot save " + label_ + " " + path_ + ": " + why;
        LogError(saveError_);
        return false;
    }
    saveError_.clear();
    if (writeBack_) writeBack_();
    return true;
}

}  // namespace engine
