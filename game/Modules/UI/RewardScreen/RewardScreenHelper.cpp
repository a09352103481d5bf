/*
 * Holds the pending rewards in one static state: a list per screen type, and a single fly-out
 * origin with its settings that is shared across types. Storing a list does not open the screen,
 * except through the debug entry, which does both. Reading returns a copy and leaves the list in
 * place, so a list stays pending until ResetRewardData erases it. The ordering functions do not
 * touch this state.
 */
#include "game/Modules/UI/RewardScreen/RewardScreenHelper.h"

#include <algorithm>
#include <array>
#include <map>
#include <memory>

#include "engine/Object.h"
#include "engine/RectTransform.h"
#include "engine/Statics.h"
#include "game/Modules/Art/CurvedCollect/CurvedCollectParameters.h"
#include "game/Modules/UI/RewardScreen/RewardScreenParameters.h"
#include "game/Modules/UI/ScreenManager.h"
#include "game/Modules/Utility/Inventory/InventoryHelper.h"

namespace quorlin {
namespace {
struct State {
    std::map<RewardScreenType, std::vector<RewardData>> _rewardData;
    engine::Tracked<engine::RectTransform> _origin;
    engine::Tracked<CurvedCollectParameters> _curvedCollectParameters;
};
State& S() { return engine::StaticState<State>::Get(); }

// The eleven types the screen is made for, in their display order.
constexpr std::array<InventoryItemType, 11> kDisplayOrder{
    InventoryItemType::Currency1,     InventoryItemType::SkipAdTicket,  InventoryItemType::Booster1,
    InventoryItemType::Booster2,      InventoryItemType::Booster3,      InventoryItemType::Booster4,
    InventoryItemType::PreBooster1,   InventoryItemType::PreBooster2,   InventoryItemType::X2Multiplier,
    InventoryItemType::Booster1Timed, InventoryItemType::Booster2Timed,
};
}  // namespace

// Currency1 gives 0 and Booster2Timed gives 10; an unlisted type whose enum value is 20 gives 11 +
// 20 = 31, behind the listed ones.
int RewardScreenHelper::RewardTypeToIndex(InventoryItemType type) {
    for (size_t i = 0; i < kDisplayOrder.size(); ++i)
        if (kDisplayOrder[i] == type) return static_cast<int>(i);
    // The others have no rank of their own: they follow, by item type.
    return static_cast<int>(kDisplayOrder.size()) + static_cast<int>(type);
}

std::vector<RewardData>& RewardScreenHelper::OrderRewards(std::vector<RewardData>& rewards) {
    std::stable_sort(rewards.begin(), rewards.end(), [](const RewardData& a, const RewardData& b) {
        return RewardTypeToIndex(a.Type) < RewardTypeToIndex(b.Type);
    });
    return rewards;
}

// Replaces the list without merging and leaves a stored origin as it is, so amounts of an unread
// earlier list must be settled by the caller.
void RewardScreenHelper::SetRewardData(RewardScreenType type, std::vector<RewardData> rewards) {
    S()._rewardData[type] = std::move(rewards);
}

void RewardScreenHelper::SetRewardData(RewardScreenType type, std::vector<RewardData> rewards,
                                       engine::RectTransform* origin, CurvedCollectParameters* parameters) {
    SetRewardData(type, std::move(rewards));
    S()._origin = origin;
    S()._curvedCollectParameters = parameters;
}

// Erases the entry instead of emptying it, because RewardDataExists also counts an empty list as
// pending. The origin goes too, even if it was stored along with another type's list.
void RewardScreenHelper::ResetRewardData(RewardScreenType type) {
    S()._rewardData.erase(type);
    S()._origin = {};
}

std::optional<std::vector<RewardData>> RewardScreenHelper::GetRewardData(RewardScreenType type) {
    const auto it = S()._rewardData.find(type);
    if (it == S()._rewardData.end()) return std::nullopt;
    return it->second;
}

bool RewardScreenHelper::RewardDataExists(RewardScreenType type) { return S()._rewardData.count(type) > 0; }

// Both outputs are written even when the result is false. True vouches for the origin only, so the
// settings may still be null.
bool RewardScreenHelper::TryGetOrigin(engine::RectTransform*& origin, CurvedCollectParameters*& parameters) {
    origin = S()._origin.Get();
    parameters = S()._curvedCollectParameters.Get();
    return origin != nullptr;
}

void RewardScreenHelper::ShowDebugRewardScreen(RewardScreenType type, std::vector<RewardData> rewards) {
    // The grant must come before the next line, which moves the list away.
    for (const RewardData& reward : rewards) InventoryHelper::AddInventoryItem(reward, "SR", "", true);
    SetRewardData(type, std::move(rewards));
    auto parameters = std::make_shared<RewardScreenParameters>();
    parameters->rewardScreenType = type;
    ScreenManager::ShowScreen(ScreenType::RewardScreen, parameters, "", "SR");
}

}  // namespace quorlin
