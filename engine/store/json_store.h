// A JSON document of the player's kept in one file (the stats beside the progress): read whole and
// bounded, set aside when damaged, saved whole through a temporary file as the progress store is.
#pragma once

#include <nlohmann/json.hpp>

#include <cstddef>
#include <functional>
#include <optional>
#include <string>

namespace engine {

class JsonStore {
public:
    /// What makes a document damaged, in a few words ("\"stars\" of level 3 is not 0 to 3"); empty
    /// for one its owner takes. It sees only JSON objects no deeper than kMaxDepth.
    using Validator = std::function<std::string(const nlohmann::json& document)>;

    /// Nesting deeper than this is no document of ours (and copying or printing it would take a
    /// stack frame a level).
    static constexpr int kMaxDepth = 16;

    /// A store kept in memory only (tests): an empty object; Save does nothing.
    JsonStore() = default;

    /// Reads the document at `path`, its symlinks followed (a save replaces the file a link names).
    /// A missing file is an empty object. A file longer than `maxBytes`, not JSON, not an object,
    /// nested deeper than kMaxDepth, or refused by `validator`, is damaged: the store starts empty and
    /// one warning names the file and the problem; with `saving` the file is first renamed aside
    /// ("<file>.damaged-<seconds>") and the warning names that too. With `saving` the temporary
    /// files of saves cut short are removed first: whoever opens such a store holds its file (the
    /// stats beside a held progress store). Without `saving` nothing on disk is ever changed and Save
    /// does nothing. Throws StoreError, touching nothing, when the path is not a regular file or
    /// cannot be read. `label` names the store in its messages.
    JsonStore(std::string path, std::string label, size_t maxBytes, const Validator& validator, bool saving);

    /// Throws the StoreError that opening the store at `path` would throw, touching nothing on disk.
    static void Check(const std::string& path, const std::string& label);

    /// The document: always a JSON object that the validator took.
    [[nodiscard]] const nlohmann::json& document() const { return document_; }
    /// Replaces the document (an object its owner's validator takes) and asks for a save.
    void Set(nlohmann::json document);

    /// Saves if a save was asked for since the last one (at the end of a frame, with the progress).
    void SaveRequested();
    /// Writes the document as the whole file, through a Replacement made durable. False, and an error logged and kept in
    /// saveError, when that fails; the old file stays whole.
    bool Save();

    [[nodiscard]] const std::string& path() const { return path_; }
    /// Where a damaged file was moved, if one was.
    [[nodiscard]] const std::optional<std::string>& setAside() const { return setAside_; }
    /// Why the last save failed ("cannot save <label> <path>: <reason>"); empty before any save and
    /// once one has succeeded since.
    [[nodiscard]] const std::string& saveError() const { return saveError_; }
    /// Called after each save has reached the file (see ProgressStore::SetWriteBack).
    void SetWriteBack(std::function<void()> writeBack) { writeBack_ = std::move(writeBack); }

    /// Parses document text: an object no deeper than kMaxDepth that `validator` takes; on failure
    /// returns nothing and says why in `error`.
    static std::optional<nlohmann::json> Parse(const std::string& text, const Validator& validator, std::string& error);

private:
    std::string path_;  ///< as given, for messages
    std::string label_;
    std::string file_;  ///< `path_` with its symlinks followed; empty: nothing is saved
    nlohmann::json document_ = nlohmann::json::object();
    std::optional<std::string> setAside_;
    std::string saveError_;
    std::function<void()> writeBack_;
    bool saveRequested_ = false;
};

}  // namespace engine
