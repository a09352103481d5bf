// A gzip file fetched as it is from the content server.
#include "engine/Gzip.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // A small cap: a bomb must end at the cap, not run out of memory.
    const auto out = engine::Gzip::Decompress(quorlin::fuzz::Text(data, size), 1u << 20);
    if (out && out->size() > (1u << 20)) __builtin_trap();
    return 0;
}
