#pragma once
#include <string>

#include "game/Modules/UI/BaseScreenParameters.h"

namespace quorlin {

// Why a level was lost, as the end-game offer tells it.
enum class LevelFailReason { Move = 0, Time = 1, Pedestrian = 2 };

constexpr const char* LevelFailReasonName(LevelFailReason reason) {
    switch (reason) {
        case LevelFailReason::Time: return "Time";
        case LevelFailReason::Pedestrian: return "Pedestrian";
        case LevelFailReason::Move: break;
    }
    return "Move";
}

// What the end-game offer screen opens with.
class LevelFailedScreenParameters : public BaseScreenParameters {
public:
    int attemptCount = 0;
    LevelFailReason failReason = LevelFailReason::Move;
    int rewardedRewardAmount = 0;
    int coinRewardAmount = 0;
    int coinPrize = 0;
    bool canShowSkipButton = true;
    std::string customVisuals;
};

}  // namespace quorlin
