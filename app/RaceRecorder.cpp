// The race's clock is a sum of the frames' steps, not the runtime's time less the level's start, so
// that its times are those a game begun in the level would have had, to the last bit.
#include "app/RaceRecorder.h"

#include <utility>

namespace app {

Result<> RaceRecorder::OpenFile(const std::string& path, const RecordedGame& game) {
    file_ = std::make_unique<Recorder>();
    if (auto opened = file_->Open(path, game); !opened)
        return Failure{"cannot write the record file " + path + " (" + opened.why() + ")"};
    return Done();
}

const std::string& RaceRecorder::fileWriteError() const {
    static const std::string kNone;
    return file_ ? file_->writeError() : kNone;
}

void RaceRecorder::SceneOpened(std::optional<RecordedGame> game, int64_t frame) {
    level_ = game ? std::optional(game->id()) : std::nullopt;
    startedAt_.reset();
    finishedAt_.reset();
    if (!game) return;
    race_.Begin(*game);
    openedFrame_ = frame;
    frames_ = 0;
    clock_ = 0;
}

void RaceRecorder::BeforeFrame(double t, int64_t frame, double dt, const engine::Screen& screen) {
    frameTime_ = t;
    for (; frames_ < frame - openedFrame_; ++frames_) clock_ += dt;
    // The screen this frame plays on, as the window or a script left it, before any of its points.
    if (file_) file_->Screen(t, screen);
    if (level_) race_.Screen(clock_, screen);
}

void RaceRecorder::Pointer(const engine::PointerInput& input) {
    if (file_) file_->Pointer(frameTime_, input);
    if (level_) race_.Pointer(clock_, input);
}

void RaceRecorder::Keys(const std::vector<std::string>& keys) {
    for (const std::string& key : keys) {
        if (file_) file_->Key(frameTime_, key);
        if (level_) race_.Key(clock_, key);
    }
}

void RaceRecorder::Started() {
    if (!startedAt_) startedAt_ = clock_;
}

void RaceRecorder::Finished() {
    if (!finishedAt_) finishedAt_ = clock_;
}

void RaceRecorder::Won() {
    if (!level_ || !startedAt_ || !finishedAt_) return;
    won_ = race_.script();
    won_->recorded->finish = *finishedAt_ - *startedAt_;
}

std::optional<Script> RaceRecorder::TakeWon() { return std::exchange(won_, std::nullopt); }

}  // namespace app
