// What the game has taught this player once and for all: each lesson is shown to a profile once,
// and that it was shown is kept in the settings file beside the settings (never in the progress).
#pragma once

namespace game {

enum class Lesson {
    RunnerWaits,  ///< the runner stands while the player spells
};

/// The key in the settings file (1 once the lesson was shown).
[[nodiscard]] const char* LessonKey(Lesson lesson);
/// Whether the lesson was shown to this profile; false without a settings store.
[[nodiscard]] bool LessonShown(Lesson lesson);
/// Writes and saves that the lesson was shown.
void MarkLessonShown(Lesson lesson);

}  // namespace game
