// A value other than 1 (a hand-edited file) reads as a lesson not shown yet.
#include "game/core/Lessons.h"

#include "engine/store/progress_store.h"
#include "game/core/Settings.h"

namespace game {

const char* LessonKey(Lesson lesson) {
    switch (lesson) {
        case Lesson::RunnerWaits: break;
    }
    return "runnerWaitsShown";
}

bool LessonShown(Lesson lesson) {
    const engine::ProgressStore* store = SettingsStore();
    return store && store->GetInt(LessonKey(lesson), 0) == 1;
}

void MarkLessonShown(Lesson lesson) {
    if (engine::ProgressStore* store = SettingsStore()) {
        store->SetInt(LessonKey(lesson), 1);
        store->Save();
    }
}

}  // namespace game
