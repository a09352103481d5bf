#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Decompression of gzip files fetched as they are (a ".gz" copy of a file on
// the content server). Answers are decoded by HttpClient already.
class Gzip {
public:
    // The decompressed bytes, or none when the data is not complete gzip data
    // (also when it is larger than maxOutput bytes).
    static std::optional<std::string> Decompress(std::string_view data, size_t maxOutput = 256u << 20);
};

}  // namespace engine
