/*
 * Converts configuration texts without exceptions or locale. The number parsers trim, drop one
 * plus sign and must then consume the whole text; a failure is an empty optional, which leaves the
 * fallback to the caller. The bool functions compare the raw text, untrimmed.
 */
#include "game/Modules/Utility/Config/ConfigParseHelper.h"

#include <charconv>
#include <cmath>

namespace quorlin {
namespace {
// White space around a number and a leading sign are accepted, as the
// invariant number format allows; nothing else may follow.
std::string_view Trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}
}  // namespace

std::optional<int> ConfigParseHelper::TryParseInt(std::string_view text) {
    text = Trim(text);
    // std::from_chars takes a minus sign but no plus, so "+12" would fail without this.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The end check rejects "12.5", where parsing stops at the point; ec rejects an overflowing
    // number.
    if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::optional<float> ConfigParseHelper::TryParseFloat(std::string_view text) {
    text = Trim(text);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    float value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
    // from_chars also reads "inf" and "nan"; isfinite turns them away.
    if (text.empty() || ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

bool ConfigParseHelper::ParseBool(std::string_view text) { return text == "true"; }

bool ConfigParseHelper::IsBoolText(std::string_view text) { return text == "true" || text == "false"; }

std::string ConfigParseHelper::GetDefaultValueForKey(ConfigType type) {
    // The number texts parse again, so a missing key is not also logged as a conversion error.
    switch (type) {
        case ConfigType::Float: return "0.0";
        case ConfigType::Int: return "0";
        case ConfigType::Bool: return "false";
        case ConfigType::String: return "";
        case ConfigType::Json: return "{}";
    }
    return "";
}

}  // namespace quorlin
