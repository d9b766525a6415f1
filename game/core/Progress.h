// The four persisted progress keys and the store they live in.
#pragma once

#include <cstdint>

namespace engine {
class ProgressStore;
}

namespace game {

inline constexpr const char* kCurrentLevelKey = "CURRENT_LEVEL";
inline constexpr const char* kLastRandomLevelKey = "LAST_RANDOM_LEVEL";
inline constexpr const char* kLevelFailKey = "LEVEL_FAIL";
inline constexpr const char* kDiamondsKey = "DIAMONDS";

inline constexpr int kAuthoredLevels = 12;

/// The progress store of the running game.
engine::ProgressStore& Store();

/// Reads a key with its default. A level number no writer can produce ("CURRENT_LEVEL" below 1,
/// "LAST_RANDOM_LEVEL" outside 1..12, as a hand-edited or damaged file may hold) reads as the default,
/// so a level that does not exist is never opened.
int32_t ReadProgress(const char* key, int32_t defaultValue);
/// As ReadProgress, but the value in the store even while a run plays another one (a chosen level).
int32_t ReadStoredProgress(const char* key, int32_t defaultValue);
/// `count` + `more` (not negative), held at the largest value the store can hold instead of wrapping
/// round, so a stored count never goes down.
[[nodiscard]] int32_t AddToCount(int32_t count, int32_t more);
/// Writes a key (the caller saves).
void WriteProgress(const char* key, int32_t value);
/// Saves at the end of the frame, together with every other write of the frame.
void SaveProgress();

}  // namespace game
