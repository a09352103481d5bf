/*
 * Splits a mixed-case name into lower-case words in one pass, looking back one character to find
 * where digits start.
 */
#include "game/Modules/Utils/StringExtensions.h"

#include <cctype>

namespace quorlin {

std::string StringExtensions::ToUnderscoreCase(std::string_view text) {
    std::string out;
    out.reserve(text.size() + 8);
    for (size_t i = 0; i < text.size(); ++i) {
        // The cctype functions are undefined for negative char values, hence the unsigned type.
        const auto c = static_cast<unsigned char>(text[i]);
        if (i > 0) {
            const bool digitStart = std::isdigit(c) && !std::isdigit(static_cast<unsigned char>(text[i - 1]));
            if (std::isupper(c) || digitStart) out += '_';
        }
        out += static_cast<char>(std::tolower(c));
    }
    return out;
}

}  // namespace quorlin
