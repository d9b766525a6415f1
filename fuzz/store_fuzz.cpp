// The progress store's reader: any text is a store or nothing with the reason said.
#include "engine/store/progress_store.h"
#include "fuzz/FuzzCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string error;
    if (!engine::ProgressStore::Parse(fuzz::Text(data, size), error)) fuzz::RequireClearMessage(error);
    return 0;
}
