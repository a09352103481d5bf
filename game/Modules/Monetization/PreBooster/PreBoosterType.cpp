/*
 * Converts pre-booster types to names and reads them back from numbers and template data, with the
 * range check in PreBoosterTypeFromInt.
 */
#include "game/Modules/Monetization/PreBooster/PreBoosterType.h"

#include <nlohmann/json.hpp>

#include "engine/Log.h"

namespace quorlin {

const char* PreBoosterTypeName(PreBoosterType type) {
    switch (type) {
        case PreBoosterType::PreBooster1: return "PreBooster1";
        case PreBoosterType::PreBooster2: return "PreBooster2";
        case PreBoosterType::PreBooster3: return "PreBooster3";
    }
    return "";
}

std::optional<PreBoosterType> PreBoosterTypeFromInt(int value) {
    if (value < 0 || value > 2) return std::nullopt;
    return static_cast<PreBoosterType>(value);
}

PreBoosterType PreBoosterTypeField(const nlohmann::json& data, const char* owner, PreBoosterType fallback) {
    const auto it = data.find("preBoosterType");
    // Only a JSON integer counts: 2 gives PreBooster3, while "2" and 2.0 give the fallback. If
    // data isn't an object, find returns end() and the fallback applies too.
    const auto type =
        it != data.end() && it->is_number_integer() ? PreBoosterTypeFromInt(it->get<int>()) : std::nullopt;
    if (type) return *type;
    engine::Log::Error(std::string(owner) + ": \"preBoosterType\" must be 0, 1 or 2; it stays " +
                       PreBoosterTypeName(fallback));
    return fallback;
}

}  // namespace quorlin
