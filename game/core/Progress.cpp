// Progress goes through the runtime's store so that every write and save reaches the trace.
#include "game/core/Progress.h"

#include "engine/scene/runtime.h"
#include "engine/store/progress_store.h"

#include <cstring>
#include <limits>

namespace game {

engine::ProgressStore& Store() { return engine::Runtime::Current()->store(); }

namespace {

int32_t Checked(const char* key, int32_t v, int32_t defaultValue) {
    if (std::strcmp(key, kCurrentLevelKey) == 0 && v < 1) return defaultValue;
    if (std::strcmp(key, kLastRandomLevelKey) == 0 && (v < 1 || v > kAuthoredLevels)) return defaultValue;
    return v;
}

}  // namespace

int32_t ReadProgress(const char* key, int32_t defaultValue) { return Checked(key, Store().GetInt(key, defaultValue), defaultValue); }

int32_t ReadStoredProgress(const char* key, int32_t defaultValue) {
    return Checked(key, Store().GetStoredInt(key, defaultValue), defaultValue);
}

int32_t AddToCount(int32_t count, int32_t more) {
    return count > std::numeric_limits<int32_t>::max() - more ? std::numeric_limits<int32_t>::max() : count + more;
}

void WriteProgress(const char* key, int32_t value) { Store().SetInt(key, value); }
void SaveProgress() { Store().RequestSave(); }

}  // namespace game
