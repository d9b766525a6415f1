// Progress goes through the runtime's store so that every write and save reaches the trace.
#include "game/core/Progress.h"

#include "engine/scene/runtime.h"
#include "engine/store/progress_store.h"

#include <limits>

namespace game {

// To be called only while a runtime is current, since the pointer is followed without a test.
engine::ProgressStore& Store() { return engine::Runtime::Current()->store(); }

namespace {

int32_t Checked(const ProgressKey& key, int32_t v, int32_t defaultValue) {
    // An outside value is replaced, not clamped: a "LAST_RANDOM_LEVEL" of 40 reads as the caller's
    // default, not as 12. The default itself is not checked.
    return v < key.lowest || v > key.highest ? defaultValue : v;
}

}  // namespace

int32_t ReadProgress(const ProgressKey& key, int32_t defaultValue) {
    return Checked(key, Store().GetInt(key.name, defaultValue), defaultValue);
}

int32_t ReadStoredProgress(const ProgressKey& key, int32_t defaultValue) {
    return Checked(key, Store().GetStoredInt(key.name, defaultValue), defaultValue);
}

int32_t AddToCount(int32_t count, int32_t more) {
    // Compares by subtracting from the maximum, since adding first could overflow. With `count` 2
    // below the maximum and `more` 5, the result is the maximum.
    return count > std::numeric_limits<int32_t>::max() - more ? std::numeric_limits<int32_t>::max() : count + more;
}

void AssumeProgress(const ProgressKey& key, int32_t value) { Store().Assume(key.name, value); }
void PlayAside(int32_t paceLevel) { Store().PlayAside({{kCurrentLevelKey.name, paceLevel}, {kLevelFailKey.name, 1}}); }
void EndPlayingAside() { Store().EndAside(); }
void WriteProgress(const ProgressKey& key, int32_t value) { Store().SetInt(key.name, value); }
void SaveProgress() { Store().RequestSave(); }

}  // namespace game
