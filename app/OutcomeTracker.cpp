// An outcome is decided when the bus says so and shown when its view is: a run that stops at its
// outcome stops at what the player saw.
#include "app/OutcomeTracker.h"

#include "engine/scene/object.h"

#include <cstdio>

namespace app {

namespace {

const char* OutcomeName(int status) {
    switch (status) {
        case kExitWon: return "win";
        case kExitLost: return "lose";
        case kExitTimedOut: return "timeout";
        default: return "error";
    }
}

}  // namespace

void OutcomeTracker::SceneOpened(const std::string& name, double time) {
    levelName_ = name;
    sceneOpenedAt_ = time;
    decided_ = shown_ = Outcome::None;
    diamonds_ = 0;
}

void OutcomeTracker::Decide(Outcome outcome, double time, int diamonds) {
    if (decided_ != Outcome::None) return;
    decided_ = outcome;
    decidedAt_ = time;
    diamonds_ = diamonds;
}

void OutcomeTracker::NoteShown(const game::LevelScene& level) {
    if (shown_ != Outcome::None || decided_ == Outcome::None) return;
    const engine::GameObject* view = (decided_ == Outcome::Won ? level.winView : level.loseView).Get();
    if (!view || !view->activeInHierarchy()) return;
    shown_ = decided_;
    trace_.Write()
        .Add("diamonds", diamonds_)
        .Add("level", levelName_)
        .Add("outcome", shown_ == Outcome::Won ? "win" : "lose");
    ++gamesDone_;
}

bool OutcomeTracker::GoesOn(double now) {
    // A headless run ends with its outcome; a window stays open for the restart control unless told.
    const bool stopAtOutcome =
        options_.until != Until::None || (options_.headless && (options_.autoplay || options_.seconds < 0));
    if (stopAtOutcome && shown_ != Outcome::None && gamesDone_ >= options_.games) return false;
    if (!options_.headless && options_.seconds < 0) return true;
    // Without --seconds the cap guards each scene, so a run of many games is not cut short.
    const double played = options_.seconds >= 0 ? now : now - sceneOpenedAt_;
    const double limit = options_.seconds >= 0 ? options_.seconds : kHeadlessCapSeconds;
    if (played >= limit - 1e-9) {
        timedOut_ = options_.until != Until::None || options_.seconds < 0;
        return false;
    }
    return true;
}

void OutcomeTracker::Fail(const std::string& message) {
    if (!error_.empty()) return;
    error_ = message;
    std::fprintf(stderr, "spellrace: %s\n", message.c_str());
    trace_.Write().Add("error", message);
}

int OutcomeTracker::Status(bool saved) const {
    if (!error_.empty() || !saved) return kExitError;
    if (shown_ == Outcome::Won) return kExitWon;
    if (shown_ == Outcome::Lost) return kExitLost;
    return timedOut_ ? kExitTimedOut : kExitWon;
}

std::string OutcomeTracker::Summary(double now, std::optional<int> diamondsNow, uint64_t seed, bool saved) const {
    // Until an outcome is decided the count is the level's so far (a run cut short by time).
    const int diamonds = decided_ == Outcome::None && diamondsNow ? *diamondsNow : diamonds_;
    const int status = Status(saved);
    char buf[256];
    std::snprintf(buf, sizeof buf, "%s %s diamonds=%d time=%.2fs seed=%llu",
                  levelName_.empty() ? "-" : levelName_.c_str(),
                  shown_ == Outcome::None && status == kExitWon ? "ran" : OutcomeName(status), diamonds,
                  shown_ != Outcome::None ? decidedAt_ : now, static_cast<unsigned long long>(seed));
    return buf;
}

}  // namespace app
