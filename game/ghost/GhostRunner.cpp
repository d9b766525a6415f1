// The frame of the first tap plays the recorded frame of the first tap: the tap is raised in the input
// step, before any frame step, in both races, so the two count their frames from the same moment.
#include "game/ghost/GhostRunner.h"

#include "game/core/Tags.h"
#include "game/runner/RunnerMotion.h"

#include <algorithm>
#include <cstdio>

namespace game {

void GhostRunner::RaceStart() {
    if (!running_ && next_ == 0) running_ = true;
}

std::string GhostRunner::BeatCaption(double seconds) {
    if (seconds < 0) return "THE GHOST NEVER FINISHED";
    char buf[64];
    std::snprintf(buf, sizeof buf, "YOU BEAT THE GHOST BY %.2f S", seconds);
    return buf;
}

std::string GhostRunner::BehindCaption(double seconds) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "THE GHOST WAS %.2f S AHEAD", std::max(0.0, seconds));
    return buf;
}

void GhostRunner::PlayerFinished() {
    if (!running_ || !race) return;
    running_ = false;
    // The player's frame of the finish counts as the ghost's own count of frames does.
    const double beat = race->finishFrame < 0 ? -1 : static_cast<double>(race->finishFrame - next_) * race->dt;
    if (engine::Text* t = winMargin.Get()) t->text = BeatCaption(beat);
}

void GhostRunner::Update() {
    if (!running_ || !race || next_ >= static_cast<int64_t>(race->frames.size())) return;
    Show(race->frames[static_cast<size_t>(next_)]);
    if (next_ == race->finishFrame)
        if (const engine::GameObject* p = player.Get(); p && loseMargin.Get()) {
            const double reached = race->SecondsToReach(p->Position().z);
            loseMargin.Get()->text = BehindCaption(reached < 0 ? 0 : race->FinishSeconds() - reached);
        }
    while (nextEvent_ < race->events.size() && race->events[nextEvent_].frame <= next_) {
        const GhostEvent& e = race->events[nextEvent_];
        if (e.event == "OnBoxDropped") OpenWallAhead();
        if (onEvent) onEvent(e);
        ++nextEvent_;
    }
    ++next_;
}

void GhostRunner::OpenWallAhead() {
    const auto hit = runner::LookAhead(gameObject());
    if (!hit) return;
    engine::GameObject& wall = hit->collider->gameObject();
    if (wall.CompareTag(kObstacleTag)) runner::OpenPassage(wall, laneX);
}

void GhostRunner::Show(const GhostFrame& frame) {
    const engine::Vec3 lane{laneX, 0, 0};
    gameObject().SetPosition(frame.runner + lane);
    if (engine::GameObject* a = avatar.Get()) a->SetPosition(frame.avatar + lane);
    if (engine::TextMesh* label = wordLabel.Get()) {
        // A word stays up for many frames: its text is written once, when it changes.
        if (frame.word >= 0 && frame.word != shownWord_) {
            label->text = race->words[static_cast<size_t>(frame.word)];
            shownWord_ = frame.word;
        }
        label->gameObject().SetPosition(frame.avatar + lane + engine::Vec3{0, kWordAbove, 0});
    }
    for (size_t i = 0; i < boxes.size(); ++i) {
        engine::GameObject* box = boxes[i].Get();
        if (!box) continue;
        const bool shown = i < frame.boxCount;
        if (box->activeSelf() != shown) box->SetActive(shown);
        if (!shown) continue;
        const GhostBox& b = race->boxes[frame.firstBox + i];
        box->SetPosition(b.position + lane);
        if (engine::TextMesh* letter = boxLetters[i].Get(); letter && letter->text != b.letter) letter->text = b.letter;
    }
}

}  // namespace game
