// A downloaded content bundle, read and written back.
#include "engine/ContentBundle.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string error;
    const auto bundle = engine::ContentBundle::Parse(quorlin::fuzz::Text(data, size), error);
    if (!bundle) {
        if (error.empty()) __builtin_trap();  // a refusal always says why
        return 0;
    }
    // What the cache writes must read back as the same bundle.
    const auto again = engine::ContentBundle::Parse(bundle->Serialize(), error);
    if (!again || again->Assets != bundle->Assets) __builtin_trap();
    return 0;
}
