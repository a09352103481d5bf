#pragma once

namespace quorlin {

// Who shows rewards on the shared reward screen; each keeps its own pending list.
enum class RewardScreenType {
    StarCollection = 0,
    Multiplier = 1,
    SeasonalEventChristmas = 2,
    SubscriptionWeeklyRewards = 3,
    SubscriptionLimited = 4,
    SubscriptionLifeTime = 5,
    LimitedTimeOffer = 6,
    SeasonalEventValentines = 7,
    SurvivorEvent = 8,
};

constexpr int RewardScreenTypeCount = 9;

}  // namespace quorlin
