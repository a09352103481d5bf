/*
 * Turns rewards into text and merges lists of them. The reward string has a fixed slot for each
 * item type: amounts are summed into an array and Join writes it out, so empty, single and
 * multiple rewards share one layout.
 */
#include "game/Modules/Utility/Inventory/RewardDataExtensions.h"

#include <algorithm>
#include <array>

#include "game/Modules/Utility/Inventory/InventoryHelper.h"
#include "game/Modules/Utils/DateTimeUtils.h"

namespace quorlin {
namespace {
std::string Join(const std::array<int64_t, InventoryItemTypeCount>& amounts) {
    std::string text;
    for (size_t i = 0; i < amounts.size(); ++i) {
        if (i > 0) text += ',';
        text += std::to_string(amounts[i]);
    }
    return text;
}
}  // namespace

std::string RewardDataExtensions::EmptyRewardString() { return Join({}); }

std::string RewardDataExtensions::AsRewardString(const RewardData& reward) {
    // Views the one reward as a span of length one, so both overloads share the summing below.
    return AsRewardString(std::span<const RewardData>(&reward, 1));
}

std::string RewardDataExtensions::AsRewardString(std::span<const RewardData> rewards) {
    // Sums in 64 bits, so adding several int amounts does not overflow int. Type 0 with 5 and
    // again with 7 gives "12,0,0,...".
    std::array<int64_t, InventoryItemTypeCount> amounts{};
    for (const RewardData& r : rewards) {
        const int v = static_cast<int>(r.Type);
        if (InventoryItemTypes::IsValid(v)) amounts[static_cast<size_t>(v)] += r.Amount;
    }
    return Join(amounts);
}

std::string RewardDataExtensions::GetText(const RewardData& reward) {
    // Must come before the switch, whose default would print a timed type as a bare number of
    // seconds.
    if (InventoryHelper::IsTimedItem(reward.Type)) return DateTimeUtils::GetSecondsString(reward.Amount);
    switch (reward.Type) {
        case InventoryItemType::Booster1:
        case InventoryItemType::Booster2:
        case InventoryItemType::SkipAdTicket:
        case InventoryItemType::WheelSpinTicket: return "x" + std::to_string(reward.Amount);
        default: return std::to_string(reward.Amount);
    }
}

std::vector<RewardData> RewardDataExtensions::Simplify(std::span<const RewardData> rewards) {
    std::vector<RewardData> merged;
    for (const RewardData& r : rewards) {
        auto it = std::find_if(merged.begin(), merged.end(), [&](const RewardData& m) { return m.Type == r.Type; });
        if (it == merged.end())
            merged.emplace_back(r.Type, r.Amount);
        else
            it->Amount += r.Amount;
    }
    // The partition is stable, so the order of first appearance survives: Booster1 2, Currency1
    // 10, Booster1 3 merges to Booster1 5, Currency1 10 and ends as Currency1 10, Booster1 5.
    std::stable_partition(merged.begin(), merged.end(),
                          [](const RewardData& r) { return r.Type == InventoryItemType::Currency1; });
    return merged;
}

}  // namespace quorlin
