/*
 * Numbers the reward targets, which templates may give as a number or a name.
 */
#pragma once
#include <optional>
#include <string_view>

namespace quorlin {

// The named receivers of flying rewards.
enum class RewardTargetType {
    // RewardTarget::Deserialize accepts 0 to 6, so a new value must extend that check too.
    PlayButton = 0,
    MultiplierGage = 1,
    X2Button = 2,
    CoinBar = 3,
    TicketBar = 4,
    Shop = 5,
    WheelOfLuck = 6,
};

struct RewardTargetTypes {
    static std::string_view Name(RewardTargetType type);
    static std::optional<RewardTargetType> Parse(std::string_view name);
};

}  // namespace quorlin
