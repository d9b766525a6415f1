// The lesson is marked shown the moment the caption appears, so a race lost or quit right after it
// does not show it again.
#include "game/ui/WaitCaption.h"

#include "engine/scene/scene.h"
#include "game/core/Lessons.h"
#include "game/ui/RaceLog.h"

namespace game {

void WaitCaption::Start() { caption->SetActive(false); }

void WaitCaption::Begin() { watching_ = !LessonShown(Lesson::RunnerWaits); }

void WaitCaption::End() {
    watching_ = false;
    shown_ = -1;
    if (engine::GameObject* c = caption.Get()) c->SetActive(false);
}

void WaitCaption::Update() {
    if (shown_ >= 0) {
        shown_ += scene().deltaTime();
        if (shown_ >= kShowSeconds) End();
        return;
    }
    const RaceLog* race = log.Get();
    if (!watching_ || !race || !race->StoodForSpelling()) return;
    watching_ = false;
    shown_ = 0;
    caption->SetActive(true);
    MarkLessonShown(Lesson::RunnerWaits);
}

}  // namespace game
