// The four persisted progress keys and the store they live in.
#pragma once

#include <cstdint>
#include <limits>

namespace engine {
class ProgressStore;
}

namespace game {

inline constexpr int kAuthoredLevels = 12;

/// A key of the progress store: its name in the file, and the values a game can write under it (a
/// stored value outside them reads as the default).
struct ProgressKey {
    const char* name;
    int32_t lowest = std::numeric_limits<int32_t>::min();
    int32_t highest = std::numeric_limits<int32_t>::max();
};

inline constexpr ProgressKey kCurrentLevelKey{"CURRENT_LEVEL", 1};
inline constexpr ProgressKey kLastRandomLevelKey{"LAST_RANDOM_LEVEL", 1, kAuthoredLevels};
inline constexpr ProgressKey kLevelFailKey{"LEVEL_FAIL"};
inline constexpr ProgressKey kDiamondsKey{"DIAMONDS"};

/// The progress store of the running game.
engine::ProgressStore& Store();

/// Reads a key with its default. A value no writer can produce ("CURRENT_LEVEL" below 1,
/// "LAST_RANDOM_LEVEL" outside 1..12, as a hand-edited or damaged file may hold) reads as the default,
/// so a level that does not exist is never opened.
int32_t ReadProgress(const ProgressKey& key, int32_t defaultValue);
/// As ReadProgress, but the value in the store even while a run plays another one (a chosen level).
int32_t ReadStoredProgress(const ProgressKey& key, int32_t defaultValue);
/// `count` + `more` (not negative), held at the largest value the store can hold instead of wrapping
/// round, so a stored count never goes down.
[[nodiscard]] int32_t AddToCount(int32_t count, int32_t more);
/// Reads of the key return `value` until it is written, and nothing is written or saved for it: a
/// level chosen to play (`--level N`, the level map) plays as if the store held it.
void AssumeProgress(const ProgressKey& key, int32_t value);
/// Plays the level about to open apart from the stored progress (a generated level): until
/// EndPlayingAside, the four keys read as the stored ones but for "CURRENT_LEVEL", which reads
/// `paceLevel`, and "LEVEL_FAIL", which reads 1 until the level is won; writes change only what this
/// game reads back, and nothing of them is saved.
void PlayAside(int32_t paceLevel);
/// Back to the stored progress: what was written aside is dropped.
void EndPlayingAside();
/// Writes a key (the caller saves).
void WriteProgress(const ProgressKey& key, int32_t value);
/// Saves at the end of the frame, together with every other write of the frame.
void SaveProgress();

}  // namespace game
