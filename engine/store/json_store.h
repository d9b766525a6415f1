// A JSON document of the player's kept in one file (the stats beside the progress): read whole and
// bounded, set aside when damaged, saved whole through a temporary file as the progress store is.
//
// Every game whose store lies in the folder shares the file, so a save never writes a document it
// read some time ago: in the folder's turn (FolderTurn) it reads the file again and makes the changes
// of this game since its last save on what the file holds then. So two games never undo each other's
// records, and a change is made on the file once however many games save.
#pragma once

#include <nlohmann/json.hpp>

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class JsonStore {
public:
    /// What makes a document damaged, in a few words ("\"stars\" of level 3 is not 0 to 3"); empty
    /// for one its owner takes. It sees only JSON objects no deeper than kMaxDepth.
    using Validator = std::function<std::string(const nlohmann::json& document)>;
    /// A change of the document, made on it now and again at the next save on the file's document
    /// as it is then; it must leave a document the validator takes.
    using Change = std::function<void(nlohmann::json& document)>;

    /// Nesting deeper than this is no document of ours (and copying or printing it would take a
    /// stack frame a level).
    static constexpr int kMaxDepth = 16;

    /// A store kept in memory only (tests): an empty object; Save does nothing.
    JsonStore() = default;

    /// Reads the document at `path`, its symlinks followed (a save replaces the file a link names).
    /// A missing file is an empty object. A file longer than `maxBytes`, not JSON, not an object,
    /// nested deeper than kMaxDepth, or refused by `validator`, is damaged: the store starts empty and
    /// one warning names the file and the problem; with `saving` the file is first renamed aside
    /// ("<file>.damaged-<seconds>") and the warning names that too. With `saving` the temporary files
    /// of saves that games since ended cut short are removed. Without `saving` nothing on disk is ever
    /// changed and Save does nothing. Throws StoreError, touching nothing, when the path is not a
    /// regular file or cannot be read. `label` names the store in its messages.
    JsonStore(std::string path, std::string label, size_t maxBytes, Validator validator, bool saving);

    /// Throws the StoreError that opening the store at `path` would throw, touching nothing on disk.
    static void Check(const std::string& path, const std::string& label);

    /// The document: the file's as this game last read or saved it, with this game's changes since.
    [[nodiscard]] const nlohmann::json& document() const { return document_; }
    /// Makes `change` on the document and asks for a save.
    void Make(Change change);

    /// Saves if a change was made since the last save (at the end of a frame, with the progress).
    void SaveRequested();
    /// In the folder's turn, reads the file again (a damaged one is set aside as at the start), makes
    /// the changes since the last save on it and writes it whole, through a Replacement made durable.
    /// False, and an error logged and kept in saveError, when the write fails: the old file stays
    /// whole and the changes wait for the next save.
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
    /// The file's document now: an empty object when there is none and when it is damaged (Damaged);
    /// none when it cannot be read at all.
    [[nodiscard]] std::optional<nlohmann::json> ReadFile();
    /// A damaged file: set aside where it can be, said once in a warning; where it cannot be, nothing
    /// is saved from then on.
    void Damaged(const std::string& problem);

    std::string path_;  ///< as given, for messages
    std::string label_;
    std::string file_;  ///< `path_` with its symlinks followed; empty: nothing is saved
    size_t maxBytes_ = 0;
    Validator validator_;
    nlohmann::json document_ = nlohmann::json::object();
    std::vector<Change> unsaved_;  ///< made since the last save, in order
    std::optional<std::string> setAside_;
    std::string saveError_;
    std::function<void()> writeBack_;
};

}  // namespace engine
