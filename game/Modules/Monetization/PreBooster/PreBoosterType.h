#pragma once
#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace quorlin {

// The three boosters chosen before a level: Extra Moves (PreBooster1), a
// free swap (PreBooster2) and a free teleport (PreBooster3).
enum class PreBoosterType { PreBooster1 = 0, PreBooster2 = 1, PreBooster3 = 2 };

// "PreBooster1" to "PreBooster3": the custom text of their spends and grants.
const char* PreBoosterTypeName(PreBoosterType type);
std::optional<PreBoosterType> PreBoosterTypeFromInt(int value);
// The "preBoosterType" of a component's template data; a missing or unknown
// value is a logged error of `owner` and keeps `fallback`.
PreBoosterType PreBoosterTypeField(const nlohmann::json& data, const char* owner, PreBoosterType fallback);

}  // namespace quorlin
