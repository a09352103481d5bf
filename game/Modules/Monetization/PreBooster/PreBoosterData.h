#pragma once
#include <optional>
#include <string>

#include "game/Modules/Monetization/PreBooster/PreBoosterType.h"

namespace quorlin {

// One pre-booster as the pre-level and purchase screens offer it, from the
// built-in resource of its name ("PreBooster1" ...):
// {"Type": 0, "Price": 300, "PurchaseRewardAmount": 1, "BoosterName": "...",
//  "BoosterDescription": "...", "OpenLevel": 8}
struct PreBoosterData {
    PreBoosterType Type = PreBoosterType::PreBooster1;
    int Price = 0;  // coins
    int PurchaseRewardAmount = 1;
    std::string BoosterName;
    std::string BoosterDescription;
    int OpenLevel = 1;  // its button is unlocked and its lesson shown from here

    // Nothing when the text is not such a record; `error` says why.
    static std::optional<PreBoosterData> Parse(const std::string& text, std::string& error);
};

}  // namespace quorlin
