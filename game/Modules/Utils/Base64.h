#pragma once
#include <string>
#include <string_view>

namespace quorlin {

// Standard Base64 (RFC 4648 alphabet, "=" padding) of a byte text.
class Base64 {
public:
    static std::string Encode(std::string_view bytes);
};

}  // namespace quorlin
