#include "game/Modules/Utility/Level/LevelTimeOverrides.h"

#include <nlohmann/json.hpp>

#include "engine/Log.h"

namespace quorlin {

void from_json(const nlohmann::json& j, LevelTimeOverrides& data) {
    data.levelTimeOverrides.clear();
    for (const auto& entry : j.at("levelTimeOverrides"))
        data.levelTimeOverrides.push_back({entry.at("level").get<int>(), entry.at("levelTime").get<int>()});
}

bool LevelTimeOverrides::TryValidate(const std::string& text, bool debuggingEnabled) const {
    const auto j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded()) {
        if (debuggingEnabled) engine::Log::Error("Failed to parse LevelTimeOverrides: the text is not JSON");
        return false;
    }
    LevelTimeOverrides data;
    try {
        from_json(j, data);
    } catch (const std::exception& e) {
        if (debuggingEnabled && j.is_object() && j.contains("levelTimeOverrides"))
            engine::Log::Error(std::string("Failed to parse LevelTimeOverrides: ") + e.what());
        return false;
    }
    for (const auto& entry : data.levelTimeOverrides) {
        const char* error = entry.level <= 0       ? "Failed to parse LevelTimeOverrides: Level is less than 0"
                            : entry.levelTime <= 0 ? "Failed to parse LevelTimeOverrides: LevelTime is less than 0"
                                                   : nullptr;
        if (error) {
            if (debuggingEnabled) engine::Log::Error(error);
            return false;
        }
    }
    return true;
}

}  // namespace quorlin
