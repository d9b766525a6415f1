// Every line lives in the builder's own anchored space: a bar anchored at the bottom-left corner,
// centred on the midpoint of its two ends, as long as they are apart, turned to their direction.
#include "game/input/PlayerController.h"

#include "engine/scene/scene.h"
#include "engine/ui/rect_transform.h"
#include "game/core/Cues.h"
#include "game/core/EventManager.h"
#include "game/core/InputManager.h"
#include "game/core/Letters.h"
#include "game/core/LevelManager.h"
#include "game/core/Palette.h"
#include "game/core/Stats.h"
#include "game/core/Tags.h"
#include "game/input/PadDots.h"
#include "game/runner/StackManager.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>

namespace game {

using engine::GameObject;
using engine::Vec2;

namespace {

void SetColor(const engine::Ref<GameObject>& obj, engine::Color color) {
    if (GameObject* o = obj.Get())
        if (auto* image = o->GetComponent<engine::Image>()) image->color = color;
}

}  // namespace

void PlayerController::Awake() {
    positions.clear();
    wordFontSize = currentwordtext->fontSize;
    currentwordtext->text = "";
    ShowCount();
}

void PlayerController::Start() {
    HidePictures();
    // A weak handle on the manager's own list: it reads as none once the manager is gone.
    if (LevelManager* level = LevelManager::Instance()) {
        const std::shared_ptr<LevelManager> manager = level->SelfRef<LevelManager>().Weak().lock();
        validWords = std::shared_ptr<std::vector<std::string>>(manager, &manager->GetValidWords());
    }
    currentWord.clear();
    letters.clear();
    for (GameObject* dot : scene().FindObjectsWithTag(kLetterTag)) letters.push_back(dot->SelfRef());
    typedWords.clear();
    bonusWords.clear();
}

void PlayerController::NewLetterHandler(GameObject* node) {
    if (!TakesLetters()) return;
    if (std::find(selectedNodes.begin(), selectedNodes.end(), node) != selectedNodes.end()) return;
    EventManager::OnStopPlayer.Raise();
    currentwordBG->SetActive(true);
    selectedNodes.push_back(node->SelfRef());
    positions.push_back(node->Require<engine::RectTransform>().anchoredPosition());
    currentWord += node->children().front()->Require<engine::Text>().text;
    currentwordtext->text = currentWord;
    ShowCount();
    node->Require<engine::Image>().color = kSelectedColor;
    if (positions.size() >= 2)
        lines.push_back(CreateDotConnection(positions[positions.size() - 2], positions.back()).SelfRef());
    SelectCue();
}

void PlayerController::RemoveLastLetter() {
    if (!TakesLetters() || selectedNodes.empty()) return;
    if (selectedNodes.size() == 1) {
        ClearSelectionLook();
        RemoveCurrentWord();
        return;
    }
    SetColor(selectedNodes.back(), engine::Color::White());
    selectedNodes.pop_back();
    positions.pop_back();
    if (GameObject* line = lines.back().Get()) scene().Destroy(*line);
    lines.pop_back();
    // The cursor line ran from the dot taken back; a finger still drawing redraws it from the new last.
    DestroyCursorLine();
    currentWord.resize(currentWord.size() - SplitLetters(currentWord).back().size());
    currentwordtext->text = currentWord;
    ShowCount();
}

void PlayerController::UpdateLineHandler(Vec2 pos) {
    if (selectedNodes.empty() || isCheckingWord) return;
    DestroyCursorLine();
    cursorlineobj = CreateDotConnection(positions.back(), pos).SelfRef();
}

GameObject& PlayerController::CreateDotConnection(Vec2 dotPositionA, Vec2 dotPositionB) {
    GameObject& line = scene().CreateObject("dotConnection", &gameObject());
    engine::Image& image = line.AddComponent<engine::Image>();
    image.color = kSelectedColor;
    // A drawn line is decoration: it must never take the finger away from the dots under it.
    image.raycastTarget = false;
    const Vec2 delta = dotPositionB - dotPositionA;
    const float len = delta.Length();
    const Vec2 dir = len > 1e-5f ? delta * (1.0f / len) : Vec2{};
    line.AddComponent<engine::RectTransform>().Place({0, 0}, {0, 0}, {0.5f, 0.5f}, {len, kLineThickness},
                                                     dotPositionA + dir * len * 0.5f);
    float angle = std::atan2(dir.y, dir.x) * engine::kRadToDeg;
    if (angle < 0) angle += 360;
    line.SetLocalEulerAngles({0, 0, angle});
    return line;
}

void PlayerController::CheckWordHandler() {
    // A lift during a check or commit (a tap while the boxes are coming) would test the same word
    // again and cut the running commit short; it is ignored instead. A lift with nothing selected (the
    // press fell in a commit) has no word to check.
    if (isCheckingWord || selectedNodes.empty()) return;
    DestroyCursorLine();
    StartSequence(ClearLines());
}

bool PlayerController::CheckWord(const std::string& word) {
    const std::vector<std::string>* valid = validWords.Get();
    if (!valid || std::find(valid->begin(), valid->end(), word) == valid->end()) return false;
    if (std::find(typedWords.begin(), typedWords.end(), word) != typedWords.end()) return false;
    typedWords.push_back(word);
    return true;
}

bool PlayerController::CheckBonusWord(const std::string& word) {
    const LevelManager* level = LevelManager::Instance();
    if (!level || !level->IsBonusWord(word)) return false;
    if (std::find(bonusWords.begin(), bonusWords.end(), word) != bonusWords.end()) return false;
    bonusWords.push_back(word);
    RecordBonusWord(level->levelId, word);
    return true;
}

const char* PlayerController::RefusalReason(const std::string& word) const {
    const auto used = [&](const std::vector<std::string>& words) {
        return std::find(words.begin(), words.end(), word) != words.end();
    };
    if (used(typedWords) || used(bonusWords)) return kAlreadyUsed;
    const LevelManager* level = LevelManager::Instance();
    if (level && level->IsExcludedWord(word)) return kNotInThisLevel;
    return SplitLetters(word).size() == 2 ? kTooShort : "";
}

engine::Sequence PlayerController::ClearLines() {
    isCheckingWord = true;
    const bool accepted = CheckWord(currentWord);
    const VerdictPalette& palette = CurrentPalette();
    if (accepted) {
        EventManager::OnCheeringText.Raise();
        ShowOneOf(winEmojis, palette.acceptedPicture);
        TintSelection(palette.accepted);
        ShowMark(kAcceptedMark, "", palette.accepted);
    } else if (CheckBonusWord(currentWord)) {
        ShowOneOf(winEmojis, palette.bonus);
        TintSelection(palette.bonus);
        ShowMark(kBonusMark, kBonusWord, palette.bonus);
        BonusCue();
    } else {
        ShowOneOf(loseEmojis, palette.rejectedPicture);
        TintSelection(palette.rejected);
        ShowMark(kRejectedMark, RefusalReason(currentWord), palette.rejected);
        RejectCue();
    }
    co_await engine::Wait(kFeedbackSeconds);
    HidePictures();
    ShowMark("", "", engine::Color::White());
    ClearSelectionLook();
    if (accepted)
        StartSequence(StackCurrentWord());
    else
        RemoveCurrentWord();
}

engine::Sequence PlayerController::StackCurrentWord() {
    currentwordBG->SetActive(false);
    // Each dot shows one character, which may take several bytes.
    const std::vector<std::string> keys = SplitLetters(currentWord);
    for (size_t i = 0; i < selectedNodes.size() && i < keys.size(); ++i) {
        if (InputManager* input = InputManager::Instance()) input->SetCurrentKey(keys[i]);
        co_await engine::Wait(kKeyIntervalSeconds);
    }
    // A committed word leaves the pad exactly as a discarded one does.
    RemoveCurrentWord();
}

void PlayerController::RemoveCurrentWord() {
    currentWord.clear();
    currentwordtext->text = currentWord;
    selectedNodes.clear();
    ShowCount();
    if (const StackManager* stack = StackManager::Instance(); stack && !stack->boxList.empty())
        EventManager::OnMovePlayer.Raise();
    isCheckingWord = false;
}

void PlayerController::HideLetters() {
    lettersBG->SetActive(false);
    for (const auto& dot : letters)
        if (GameObject* d = dot.Get()) d->SetActive(false);
    // A word half drawn at the finish line can never be lifted off the hidden dots; its first letter
    // stopped the runner, so it is dropped here and the runner goes on into the level end.
    if (!isCheckingWord && !selectedNodes.empty()) {
        ClearSelectionLook();
        RemoveCurrentWord();
    }
}

void PlayerController::ClearSelectionLook() {
    for (const auto& line : lines)
        if (GameObject* l = line.Get()) scene().Destroy(*l);
    lines.clear();
    TintSelection(engine::Color::White());
    positions.clear();
    DestroyCursorLine();
}

void PlayerController::ShowCount() { currentlettersnbrtext->text = std::to_string(selectedNodes.size()); }

void PlayerController::HidePictures() {
    for (const auto& picture : winEmojis) picture->SetActive(false);
    for (const auto& picture : loseEmojis) picture->SetActive(false);
}

void PlayerController::ShowOneOf(const std::vector<engine::Ref<GameObject>>& pictures, engine::Color color) {
    const int k = scene().random().Range(0, static_cast<int>(pictures.size()));
    for (size_t i = 0; i < pictures.size(); ++i) {
        pictures[i]->SetActive(static_cast<int>(i) == k);
        SetColor(pictures[i], color);
    }
}

void PlayerController::ShowMark(const char* mark, const char* reason, engine::Color color) {
    for (const auto& [label, text] : {std::pair{&verdictMark, mark}, std::pair{&verdictReason, reason}}) {
        if (engine::Text* t = label->Get()) {
            t->text = text;
            t->color = color;
        }
    }
    LiftWord(*reason != '\0');
}

void PlayerController::LiftWord(bool lifted) {
    constexpr float kLiftedBottom = 0.42f;  ///< share of the panel's height under the lifted word
    constexpr float kLiftedSize = 0.7f;     ///< of the word's laid-out size
    engine::Text* word = currentwordtext.Get();
    if (!word) return;
    word->fontSize = lifted ? wordFontSize * kLiftedSize : wordFontSize;
    if (auto* rt = word->gameObject().GetComponent<engine::RectTransform>())
        rt->Place({0, lifted ? kLiftedBottom : 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    if (lifted) currentlettersnbrtext->text = "";
}

void PlayerController::TintSelection(engine::Color color) {
    for (const auto& line : lines) SetColor(line, color);
    for (const auto& dot : selectedNodes) SetColor(dot, color);
    currentwordtext->color = color;
}

void PlayerController::DestroyCursorLine() {
    if (GameObject* line = cursorlineobj.Get()) scene().Destroy(*line);
    cursorlineobj.Reset();
}

}  // namespace game
