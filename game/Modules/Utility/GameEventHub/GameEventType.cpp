/*
 * Turns a game event type into text in two ways: the analytics event name, chosen case by case,
 * and a plain name looked up by the enum's number. The two may differ, as LevelStart has its own
 * analytics constant, so one can't stand in for the other.
 */
#include "game/Modules/Utility/GameEventHub/GameEventType.h"

#include <array>

#include "game/Modules/Analytics/AnalyticsEventTypes.h"

namespace quorlin {
namespace {
// The enum value is the index, so the order must match the enum: entry 13 is Quit. A new type
// needs its name at its own position and a larger array size.
constexpr std::array<std::string_view, 20> kNames{
    "LevelStart",
    "LevelSuccess",
    "LevelFail",
    "LevelStageStart",
    "LevelStageSuccess",
    "LevelStageFail",
    "MoveCountUpdate",
    "LevelSuccessFlowComplete",
    "EndGameOfferUsed",
    "EndGameOfferRejected",
    "LevelSkip",
    "LevelRetry",
    "ReturnHome",
    "Quit",
    "OnFirstMove",
    "MoveSuccess",
    "OnUnpredictedMoveFail",
    "OnMoveMade",
    "OnSurvivorStageSuccess",
    "OnSurvivorTimeEnd",
};
}  // namespace

std::string_view GameEventTypeExtensions::ToAnalyticsName(GameEventType type) {
    switch (type) {
        case GameEventType::LevelStart: return AnalyticsEventTypes::LevelStarted;
        case GameEventType::LevelSuccess: return AnalyticsEventTypes::LevelSucceeded;
        case GameEventType::LevelFail: return AnalyticsEventTypes::LevelFailed;
        case GameEventType::LevelStageStart: return AnalyticsEventTypes::LevelStageStart;
        case GameEventType::LevelStageSuccess: return AnalyticsEventTypes::LevelStageSuccess;
        case GameEventType::LevelStageFail: return AnalyticsEventTypes::LevelStageFail;
        case GameEventType::EndGameOfferUsed: return AnalyticsEventTypes::EgoUse;
        case GameEventType::Quit: return AnalyticsEventTypes::LevelQuit;
        // The empty view is how a caller learns that this type has no analytics event.
        default: return {};
    }
}

std::string_view GameEventTypeExtensions::Name(GameEventType type) {
    // The cast to an unsigned type turns a negative value into a huge index, so one comparison
    // catches both ends of the range.
    const auto index = static_cast<size_t>(type);
    return index < kNames.size() ? kNames[index] : std::string_view("Unknown");
}

}  // namespace quorlin
