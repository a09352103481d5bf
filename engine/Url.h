#pragma once
#include <string>
#include <string_view>

namespace engine {

class Url {
public:
    // Percent-encodes everything but the unreserved characters, so that a
    // downloaded name stays one path segment ("a/../b" becomes "a%2F..%2Fb").
    static std::string EscapeSegment(std::string_view text);
    // Whether a downloaded name may serve as a file name inside a folder:
    // not empty, not "." or "..", and only letters, digits, '.', '_' and '-'.
    static bool IsPlainFileName(std::string_view name);
};

}  // namespace engine
