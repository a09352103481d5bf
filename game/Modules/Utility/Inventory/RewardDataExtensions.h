#pragma once
#include <span>
#include <string>
#include <vector>

#include "game/Modules/Utility/Inventory/RewardData.h"

namespace quorlin {

struct RewardDataExtensions {
    // 21 zeros joined by ",", one per item type.
    static std::string EmptyRewardString();
    // 21 numbers joined by ",": the amounts at their type's value, summed per type.
    static std::string AsRewardString(const RewardData& reward);
    static std::string AsRewardString(std::span<const RewardData> rewards);
    // Timed types as a countdown, the swap, teleport, skip-ad and wheel tickets
    // as "x{amount}", every other type as the plain number.
    static std::string GetText(const RewardData& reward);
    // One new reward per type with the amounts added up, coins first, the
    // others in order of first appearance. The input is not changed.
    static std::vector<RewardData> Simplify(std::span<const RewardData> rewards);
};

}  // namespace quorlin
