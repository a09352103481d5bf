#pragma once
#include <optional>
#include <string>
#include <vector>

#include "game/Modules/Monetization/PreBooster/PreBoosterType.h"

namespace quorlin {

struct WinStreakPreBoosterStageRewardItem {
    int PreBoosterCount = 0;
    quorlin::PreBoosterType PreBoosterType = quorlin::PreBoosterType::PreBooster1;
};

// The pre-boosters of one stage of progress.
struct WinStreakPreBoosterStageReward {
    std::vector<WinStreakPreBoosterStageRewardItem> Items;
};

// For one pre-booster type the template of its look in the level's
// win-streak panel (a component derived from PreBoosterInGameVisualBase).
struct WinStreakPreBoosterInGameObject {
    quorlin::PreBoosterType PreBoosterType = quorlin::PreBoosterType::PreBooster1;
    std::string PreBoosterInGameVisual;  // template path
};

// The win-streak pre-booster's table, the built-in resource
// "WinStreakPreBoosterEventData{n}" with n the configured number:
//   {"maxProgressCount": 3,
//    "stageRewards": [{"Items": [{"PreBoosterCount": 1, "PreBoosterType": 0}]}, ...],
//    "preBoosterPrefabs": [{"PreBoosterType": 0,
//                           "PreBoosterInGameVisual": "Gameplay/WinStreakPreBooster/PreBooster1"}, ...]}
// Entry k of "stageRewards" holds what progress stage k + 1 adds; types are
// the pre-booster numbers 0 to 2. "maxProgressCount" is the largest progress
// (0 or more); counts are 0 or more; "preBoosterPrefabs" may be left out.
struct WinStreakPreBoosterEventData {
    int maxProgressCount = 0;
    std::vector<WinStreakPreBoosterStageReward> stageRewards;
    std::vector<WinStreakPreBoosterInGameObject> preBoosterPrefabs;

    // Nothing when the text is not such a table; `error` says why.
    static std::optional<WinStreakPreBoosterEventData> Parse(const std::string& text, std::string& error);
};

}  // namespace quorlin
