#pragma once
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "game/Modules/Utility/Config/IConfigValidation.h"

namespace quorlin {

// One level's time limit in the time-limited form: `Level` is a level-file
// number, `Duration` seconds.
struct LevelData {
    int Level = 0;
    int Duration = 0;
};

// The per-level time limits, both in "EventData/SeasonalEventDurations" and
// as the configuration value SeasonalEventGamePlayDurations, which takes
// precedence: {"LevelData": [{"Level", "Duration"}, ...]}.
class SeasonalEventLevelData : public IConfigValidation {
public:
    std::vector<quorlin::LevelData> LevelData;

    std::vector<ConfigKey> ConfigsToValidate() const override { return {ConfigKey::SeasonalEventGamePlayDurations}; }
    // A missing list, a level or duration that is not above 0, or a text
    // that is not JSON makes the value invalid.
    bool TryValidate(const std::string& text, bool debuggingEnabled) const override;
    bool Read(const nlohmann::json& json, std::string& error) override;
};

}  // namespace quorlin
