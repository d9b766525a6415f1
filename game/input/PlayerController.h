// The word builder of the letter pad: selects letters, draws the lines, checks and commits the word.
#pragma once

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/ui/widgets.h"
#include "game/core/Subscriptions.h"

#include <string>
#include <vector>

namespace game {

/// On the pad's screen-space root. Its rectangle is the space every line is drawn in (anchored
/// positions measured from its bottom-left corner), and the lines are made as its children.
///
/// It alternates between forming a word (letters accepted, the cursor line follows the finger) and
/// testing it: from the lift until the word is committed or discarded, isCheckingWord is set, no
/// letter is accepted and a further lift is ignored, so an accepted word is always committed whole.
class PlayerController : public engine::Component {
public:
    static constexpr engine::Color kSelectedColor{0.5f, 1, 1, 1};
    static constexpr float kLineThickness = 40;
    static constexpr double kFeedbackSeconds = 0.5;
    static constexpr double kKeyIntervalSeconds = 0.1;
    static constexpr const char* kAlreadyUsed = "ALREADY USED";
    static constexpr const char* kNotInThisLevel = "NOT IN THIS LEVEL";
    static constexpr const char* kBonusWord = "BONUS WORD";
    static constexpr const char* kTooShort = "TOO SHORT";

    /// The level's valid words: LevelManager's own list (not a copy), taken at start; read only.
    engine::Ref<std::vector<std::string>> validWords;
    engine::Ref<engine::GameObject> currentwordBG;    ///< the panel behind the current word
    engine::Ref<engine::Text> currentwordtext;        ///< shows currentWord
    engine::Ref<engine::Text> currentlettersnbrtext;  ///< shows how many letters are selected
    engine::Ref<engine::Text> verdictMark;            ///< on the word panel: a check or a cross during the verdict
    engine::Ref<engine::Text> verdictReason;  ///< the panel's lower line: why the word was refused, if it is a word
    std::vector<engine::Ref<engine::GameObject>> winEmojis;      ///< pictures for an accepted word; hidden at start
    std::vector<engine::Ref<engine::GameObject>> loseEmojis;     ///< pictures for a rejected word; hidden at start
    engine::Ref<engine::GameObject> lettersBG;                   ///< the pad's background, hidden at the level end
    std::vector<engine::Ref<engine::GameObject>> letters;        ///< every object tagged "LETTER", found at start
    std::vector<engine::Ref<engine::GameObject>> selectedNodes;  ///< the selected letter dots, in order
    std::vector<engine::Ref<engine::GameObject>> lines;          ///< one connection line per consecutive pair of dots
    std::vector<engine::Vec2> positions;                         ///< anchored position of each selected dot
    std::string currentWord;                                     ///< the selected dots' letters, in order
    engine::Ref<engine::GameObject> cursorlineobj;               ///< from the last selected dot to the finger
    bool isCheckingWord = false;
    std::vector<std::string> typedWords;  ///< the words accepted in this level, in order
    std::vector<std::string> bonusWords;  ///< the bonus words found in this race, in order, each once
    float wordFontSize = 0;               ///< the word's size as laid out, taken at creation
    /// The finger on the pad's dots, as their handlers (InputController) saw it; one for the whole pad.
    struct Press {
        bool dragging = false;  ///< a drag that began on a letter dot is in progress
        bool refused = false;   ///< the press went down while no letter was taken; it selects nothing until it lifts
    };
    Press press;

    /// Whether a letter would be taken now: no word is being checked or committed.
    [[nodiscard]] bool TakesLetters() const { return !isCheckingWord; }
    /// OnNewLetter: adds the dot's letter, unless the dot is already selected or a check is running.
    void NewLetterHandler(engine::GameObject* node);
    /// OnUpdateLine: redraws the cursor line from the last selected dot to `pos`.
    void UpdateLineHandler(engine::Vec2 pos);
    /// Takes the last selected letter back (its dot, its line, its letter in the word and the count);
    /// the word emptied so is dropped as a discarded one is, and the runner goes on. Nothing while a
    /// check runs or with no letter selected.
    void RemoveLastLetter();
    /// OnCheckWord: removes the cursor line and starts the check; ignored while a check or commit runs
    /// and when no letter is selected.
    void CheckWordHandler();
    /// OnLevelEnd: hides the pad background and every letter dot, and drops a word still being drawn.
    void HideLetters();

    /// A new "dotConnection" bar from A to B (points in this object's anchored space), as its last child.
    engine::GameObject& CreateDotConnection(engine::Vec2 dotPositionA, engine::Vec2 dotPositionB);
    /// True when the word is valid and not used yet; an accepted word is recorded as used at once.
    bool CheckWord(const std::string& word);
    /// True when a refused word is a bonus word not found yet in this race: it is recorded as found
    /// at once, in this race and in the player's stats file for this level. It makes no boxes.
    bool CheckBonusWord(const std::string& word);
    /// Why a refused word was refused: kAlreadyUsed for a word accepted or found before in this race,
    /// kNotInThisLevel for a word the level leaves out, kTooShort for two letters that are not on the
    /// list, "" for letters that make no word.
    [[nodiscard]] const char* RefusalReason(const std::string& word) const;
    /// Empties the word, the selection and the counter, lets the runner go on if it has boxes, and
    /// reopens the pad. Ends a discard and a commit alike.
    void RemoveCurrentWord();

protected:
    void Awake() override;
    void Start() override;

private:
    /// The check: verdict colours and one picture for 0.5 s, clean-up, then commit or discard. A bonus
    /// word is discarded as a refused one is, at the same times and with the same events; only its
    /// look and cue are its own.
    engine::Sequence ClearLines();
    /// The commit: one key every 0.1 s, then the word is reset.
    engine::Sequence StackCurrentWord();

    void HidePictures();
    void ShowCount();
    /// Shows one picture of `pictures`, picked at random, in `color`, and hides the rest.
    void ShowOneOf(const std::vector<engine::Ref<engine::GameObject>>& pictures, engine::Color color);
    /// Colours the connection lines, the selected dots and the word text.
    void TintSelection(engine::Color color);
    /// Shows the verdict's mark and the reason beside it in their colour on the word panel; empty
    /// texts hide them.
    void ShowMark(const char* mark, const char* reason, engine::Color color);
    /// Moves the word up over the reason's line, smaller, and blanks the letter count at the panel's far
    /// end (`lifted`), or lays the word out as built.
    void LiftWord(bool lifted);
    void DestroyCursorLine();
    /// Removes the lines and the cursor line and turns the selected dots and the word white again.
    void ClearSelectionLook();

    /// What it listens to while enabled.
    Subscriptions subscriptions{this, Listens<On<EventManager::OnNewLetter, &PlayerController::NewLetterHandler>,
                                              On<EventManager::OnUpdateLine, &PlayerController::UpdateLineHandler>,
                                              On<EventManager::OnCheckWord, &PlayerController::CheckWordHandler>,
                                              On<EventManager::OnLevelEnd, &PlayerController::HideLetters>>};
};

}  // namespace game
