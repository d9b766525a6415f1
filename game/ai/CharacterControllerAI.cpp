// The AI looks 0.7 units ahead at the height of its lowest box. An obstacle asking for n boxes lets a
// column of more than n pass, taking its n newest boxes; a lower column stops the AI, which types
// another word and tries again. After its finish line the AI types no more: a too-low column, or the
// end object ahead, makes it test for a bonus tile below instead.
#include "game/ai/CharacterControllerAI.h"

#include "engine/core/log.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "game/ai/BoxAI.h"
#include "game/ai/StackManagerAI.h"
#include "game/core/EventManager.h"
#include "game/core/InputManager.h"
#include "game/core/Letters.h"
#include "game/core/LevelManager.h"
#include "game/core/Progress.h"
#include "game/input/PadDots.h"
#include "game/input/PlayerController.h"
#include "game/runner/RunnerMotion.h"

#include <algorithm>

namespace game {

namespace {
constexpr int kLastSlowLevel = 3;  ///< up to this level the AI pauses longer before each word
}  // namespace

void CharacterControllerAI::Start() {
    currentLevel = ReadProgress(kCurrentLevelKey, 1);
    if (LevelManager* level = LevelManager::Instance()) {
        const std::vector<std::string>& words = level->GetValidWords();
        validWords.insert(validWords.end(), words.begin(), words.end());
    }
    TakeBodies();
    typedWords.clear();
}

void CharacterControllerAI::Update() {
    if (currentState != State::MOVING) return;
    if (const StackManagerAI* stack = StackManagerAI::Instance()) Ride(stack->boxList);
}

void CharacterControllerAI::Blocked() {
    currentState = State::IDLE;
    StartSequence(AutoType(true));
}

void CharacterControllerAI::WallPaid() { EventManager::OnBoxDroppedAI.Raise(); }

void CharacterControllerAI::FinishBonus() {
    if (!runner::BonusBelow(gameObject())) return;
    EventManager::OnLevelFinishAI.Raise();
    isLevelFinish = true;
}

void CharacterControllerAI::LevelEndHandler() { isLevelEnd = true; }

void CharacterControllerAI::CharacterStart() { StartSequence(AutoType(true)); }

void CharacterControllerAI::LevelFail() {
    _moveSpeed = 0;
    _isSurfing = false;
}

std::optional<std::string> CharacterControllerAI::GetRandomWord() {
    const auto isTyped = [this](const std::string& w) {
        return std::find(typedWords.begin(), typedWords.end(), w) != typedWords.end();
    };
    // Drawing again until an untyped word comes up ends only if there is one to come up. Without one
    // the AI stays idle, so it comes here only once more.
    if (std::all_of(validWords.begin(), validWords.end(), isTyped)) {
        engine::LogInfo("AI has no word left to type");
        return std::nullopt;
    }
    std::string word;
    do {
        word = validWords[static_cast<size_t>(scene().random().Range(0, static_cast<int>(validWords.size())))];
    } while (isTyped(word));
    typedWords.push_back(word);
    return word;
}

engine::Sequence CharacterControllerAI::AutoType(bool start) {
    const std::optional<std::string> word = GetRandomWord();
    // With nothing left to type the AI stays where it is, idle.
    if (!word) co_return;
    const float pause =
        currentLevel <= kLastSlowLevel ? scene().random().Range(2.0f, 5.0f) : scene().random().Range(1.0f, 4.0f);
    co_await engine::Wait(pause);
    // One key a letter, as the pad has one dot a letter: a letter may take several bytes.
    for (const std::string& letter : SplitLetters(*word)) {
        co_await engine::Wait(PlayerController::kKeyIntervalSeconds);  // the pace the player's words commit at
        InputManager* input = InputManager::Instance();
        if (!input) continue;
        input->SetCurrentKeyAI(letter);
        EventManager::OnNewInputAI.Raise();
    }
    if (start) {
        _isSurfing = true;
        currentState = State::MOVING;
    }
}

}  // namespace game
