// The race frames are the edge marker's own: from the first word to the finish line. Its counters
// belong to the scene being played, so the figures are those of the last race a run played.
#include "app/FramingStats.h"

#include "engine/core/text_file.h"
#include "engine/scene/scene.h"
#include "game/runner/StackManager.h"
#include "game/ui/EdgeMarker.h"


namespace app {

void FramingStats::Count(const engine::Scene* scene) {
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
    std::string text = "{\"raceFrames\": " + std::to_string(raceFrames_) + ", \"inBandFrames\": " + std::to_string(inBandFrames_) +
                       ", \"stackFrames\": [";
    for (size_t i = 0; i < stackFrames_.size(); ++i) text += (i ? ", " : "") + std::to_string(stackFrames_[i]);
    text += "]}\n";
    std::string error;
    return engine::WriteWholeFile(path, text, error);
}

}  // namespace app
