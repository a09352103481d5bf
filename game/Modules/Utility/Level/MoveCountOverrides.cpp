#include "game/Modules/Utility/Level/MoveCountOverrides.h"

#include <nlohmann/json.hpp>

#include "engine/Log.h"

namespace quorlin {

void from_json(const nlohmann::json& j, MoveCountOverrides& data) {
    data.moveCountOverrides.clear();
    for (const auto& entry : j.at("moveCountOverrides"))
        data.moveCountOverrides.push_back({entry.at("level").get<std::string>(), entry.at("moveCount").get<int>()});
}

std::vector<ConfigKey> MoveCountOverrides::ConfigsToValidate() const {
    return {ConfigKey::MoveCountOverrides, ConfigKey::ChallengeModeExtremeMoveCountOverrides,
            ConfigKey::ChallengeModeNightmareMoveCountOverrides};
}

bool MoveCountOverrides::TryValidate(const std::string& text, bool debuggingEnabled) const {
    const auto j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded()) {
        if (debuggingEnabled) engine::Log::Error("Failed to parse MoveCountOverrides: the text is not JSON");
        return false;
    }
    MoveCountOverrides data;
    try {
        from_json(j, data);
    } catch (const std::exception& e) {
        // {} and other shapes without the list are refused without a word.
        if (debuggingEnabled && j.is_object() && j.contains("moveCountOverrides"))
            engine::Log::Error(std::string("Failed to parse MoveCountOverrides: ") + e.what());
        return false;
    }
    for (const auto& entry : data.moveCountOverrides) {
        if (entry.moveCount <= 0) {
            if (debuggingEnabled) engine::Log::Error("Failed to parse MoveCountOverrides: MoveCount is less than 0");
            return false;
        }
    }
    return true;
}

}  // namespace quorlin
