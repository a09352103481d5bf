#pragma once
#include <string_view>

namespace quorlin {

enum class GameEventType {
    LevelStart = 0,
    LevelSuccess = 1,
    LevelFail = 2,
    LevelStageStart = 3,
    LevelStageSuccess = 4,
    LevelStageFail = 5,
    MoveCountUpdate = 6,
    LevelSuccessFlowComplete = 7,
    EndGameOfferUsed = 8,
    EndGameOfferRejected = 9,
    LevelSkip = 10,
    LevelRetry = 11,
    ReturnHome = 12,
    Quit = 13,
    OnFirstMove = 14,
    MoveSuccess = 15,
    OnUnpredictedMoveFail = 16,
    OnMoveMade = 17,
    OnSurvivorStageSuccess = 18,
    OnSurvivorTimeEnd = 19,
};

struct GameEventTypeExtensions {
    // The analytics event sent after the type's callbacks; empty for the types
    // that send none.
    static std::string_view ToAnalyticsName(GameEventType type);
    static std::string_view Name(GameEventType type);
};

}  // namespace quorlin
