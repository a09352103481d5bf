// The content catalogue, downloaded or shipped.
#include "engine/ContentCatalogData.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string error;
    const auto catalog = engine::ContentCatalogData::Parse(quorlin::fuzz::Text(data, size), error);
    if (!catalog && error.empty()) __builtin_trap();  // a refusal always says why
    return 0;
}
