/*
 * Declares the level-time list and its configuration key; the list is filled by Read, and
 * TryValidate judges a text without touching it.
 */
#pragma once
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "game/Modules/Utility/Config/IConfigValidation.h"

namespace quorlin {

// Level times in seconds from configuration, by level-file number.
struct LevelTimeOverride {
    // The default 0 does not pass TryValidate, which wants both numbers to be at least 1.
    int level = 0;
    int levelTime = 0;
};

class LevelTimeOverrides : public IConfigValidation {
public:
    std::vector<LevelTimeOverride> levelTimeOverrides;

    std::vector<ConfigKey> ConfigsToValidate() const override { return {ConfigKey::LevelTimeOverrides}; }
    bool TryValidate(const std::string& text, bool debuggingEnabled) const override;
    bool Read(const nlohmann::json& json, std::string& error) override;
};

}  // namespace quorlin
