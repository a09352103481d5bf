#pragma once
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "game/Modules/Utility/Config/IConfigValidation.h"

namespace quorlin {

// Move limits from configuration, by level name (the level number in decimal
// followed by its stage extension, "17").
struct MoveCountOverride {
    std::string level;
    int moveCount = 0;
};

class MoveCountOverrides : public IConfigValidation {
public:
    std::vector<MoveCountOverride> moveCountOverrides;

    std::vector<ConfigKey> ConfigsToValidate() const override;
    bool TryValidate(const std::string& text, bool debuggingEnabled) const override;
    bool Read(const nlohmann::json& json, std::string& error) override;
};

}  // namespace quorlin
