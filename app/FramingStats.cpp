// The race frames are the edge marker's own: from the first word to the finish line. Its counters
// belong to the scene being played, so the figures are those of the last race a run played; the run's
// own counters start again with each new word builder, a new race's.
//
// A run frame is one from the first tap on the menu (the race has begun) to the frame the player's
// runner crosses its finish line, or the game ends before it. The runner stands in it when it does
// not move: while the player spells, and while a wall too high for its stack holds it.
#include "app/FramingStats.h"

#include "engine/core/text_file.h"
#include "engine/scene/scene.h"
#include "game/core/GameManager.h"
#include "game/input/PlayerController.h"
#include "game/runner/CharacterController.h"
#include "game/runner/StackManager.h"
#include "game/ui/EdgeMarker.h"

#include <string_view>

namespace app {

namespace {

void AppendList(std::string& text, std::string_view key, const std::vector<int64_t>& list) {
    text += ", \"";
    text += key;
    text += "\": [";
    for (size_t i = 0; i < list.size(); ++i) text += (i ? ", " : "") + std::to_string(list[i]);
    text += ']';
}

}  // namespace

void FramingStats::CountRun(const engine::Scene& scene) {
    const game::GameManager* game = game::GameManager::Instance();
    const game::CharacterController* runner = scene.FindFirstActive<game::CharacterController>();
    game::PlayerController* words = scene.FindFirstActive<game::PlayerController>();
    if (!game || !runner || !words || !game->isGameStarted || game->isGameOver || runner->isLevelEnd) return;
    if (run_.Get() != words) {
        run_ = words->SelfRef<game::PlayerController>();
        runFrames_ = standingFrames_ = 0;
        wordFrames_.clear();
    }
    ++runFrames_;
    standingFrames_ += runner->currentState != game::RunnerBody::State::MOVING;
    while (wordFrames_.size() < words->typedWords.size()) wordFrames_.push_back(runFrames_);
}

void FramingStats::Count(const engine::Scene* scene) {
    if (scene) CountRun(*scene);
    const game::EdgeMarker* marker = scene ? scene->FindFirstActive<game::EdgeMarker>() : nullptr;
    if (!marker || !marker->Racing()) return;
    raceFrames_ = marker->raceFrames();
    inBandFrames_ = marker->inBandFrames();
    const game::StackManager* stack = game::StackManager::Instance();
    if (!stack) return;
    const size_t height = stack->boxList.size();
    if (stackFrames_.size() <= height) stackFrames_.resize(height + 1);
    ++stackFrames_[height];
}

bool FramingStats::Write(const std::string& path) const {
    std::string text =
        "{\"raceFrames\": " + std::to_string(raceFrames_) + ", \"inBandFrames\": " + std::to_string(inBandFrames_);
    AppendList(text, "stackFrames", stackFrames_);
    text +=
        ", \"runFrames\": " + std::to_string(runFrames_) + ", \"standingFrames\": " + std::to_string(standingFrames_);
    AppendList(text, "wordFrames", wordFrames_);
    text += "}\n";
    std::string error;
    return engine::WriteWholeFile(path, text, error);
}

}  // namespace app
