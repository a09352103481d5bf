/*
 * Lays out the coin reward and the gained collectibles in a row of entries and later starts their
 * multiply animations. Deserialize stores child paths, Awake turns them into the rewards list, and
 * Prepare needs that list to place the coins at index 0 and the sorted collectibles after them.
 * Prepare also records which type went into which entry, and MultiplyCollectibles walks that
 * record, so it does nothing before Prepare. The coin methods all go through CoinEntry and do
 * nothing when it is null.
 */
#include "game/League/LevelSuccess/LevelSuccessRewardsPlate.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/RectTransform.h"
#include "engine/TemplateFields.h"
#include "engine/Tween.h"

namespace quorlin {
namespace {
// A missing or non-numeric amount counts as not equal, so the seasonal entry still plays its
// animation when the parameters are incomplete.
bool BothSeasonalAmountsEqual(const ParameterDictionary& d) {
    const ParamValue* a = d.TryGet("seasonal_event_collection_amount");
    const ParamValue* b = d.TryGet("seasonal_event_collection_multiplied_amount");
    double x = 0, y = 0;
    if (!a || !b || !a->TryGetNumber(x) || !b->TryGetNumber(y)) return false;
    return LevelSuccessReward::Approximately(static_cast<float>(x), static_cast<float>(y));
}
}  // namespace

// Lower numbers are placed nearer to the coins. Prepare reads the map with at(), which throws for
// an absent type, so a new collectible type needs a row here before it can be gained.
const std::map<CollectibleType, int>& LevelSuccessRewardsPlate::collectiblePriorityMap() {
    static const std::map<CollectibleType, int> map{
        {CollectibleType::Trophy, 0}, {CollectibleType::StarCollection, 5}, {CollectibleType::SeasonalEvent, 10}};
    return map;
}

void LevelSuccessRewardsPlate::Deserialize(const nlohmann::json& data) {
    if (data.contains("rewards") && data["rewards"].is_array()) {
        _rewardPaths.clear();
        for (const auto& p : data["rewards"])
            if (p.is_string()) _rewardPaths.push_back(p.get<std::string>());
    }
    collectibleMultiplyAnimationDelay = engine::TemplateFields::Float(
        data, "collectibleMultiplyAnimationDelay", collectibleMultiplyAnimationDelay, "LevelSuccessRewardsPlate");
}

void LevelSuccessRewardsPlate::Awake() {
    for (const auto& path : _rewardPaths) {
        engine::Transform* t = GetTransform()->Find(path);
        auto* entry = t ? t->GetGameObject()->GetComponent<LevelSuccessReward>() : nullptr;
        if (!entry) engine::Log::Error("LevelSuccessRewardsPlate: no reward entry at \"" + path + "\"");
        // A failed lookup is stored as a null entry too, so later entries keep the index of their
        // path and index 0 still means the coin entry.
        rewards.emplace_back(entry);
    }
}

LevelSuccessReward* LevelSuccessRewardsPlate::CoinEntry() const { return rewards.empty() ? nullptr : rewards[0].Get(); }

void LevelSuccessRewardsPlate::Prepare(const RewardData& reward, const std::vector<CollectibleData>& gained,
                                       float multiplier, const ParameterDictionary& parameters) {
    if (LevelSuccessReward* coin = CoinEntry()) {
        // The factor 1 shows the reward undivided; SetCoinRewardAmountText or
        // PrepareForCoinMultiplier passes the real factor later.
        coin->Prepare(reward, 1);
        if (reward.Type == InventoryItemType::Currency1) coinRewardRect = coin->GetRewardImageRect();
    }
    std::vector<CollectibleData> ordered = gained;
    // The caller's list is const, so a copy is sorted; equal types keep the order they were gained
    // in. Seasonal, trophy, star (10, 0, 5) becomes trophy, star, seasonal.
    std::stable_sort(ordered.begin(), ordered.end(), [](const CollectibleData& a, const CollectibleData& b) {
        return collectiblePriorityMap().at(a.collectibleType) < collectiblePriorityMap().at(b.collectibleType);
    });
    for (size_t j = 0; j < ordered.size(); ++j) {
        const CollectibleData& c = ordered[j];
        // Collectible j goes to entry j + 1 because entry 0 holds the coins: with four entries, j
        // = 2 uses the last one and j = 3 is refused. A null entry also ends the placing.
        if (j + 1 >= rewards.size() || !rewards[j + 1]) {
            engine::Log::Error("The reward plate has no slot for collectible " + std::to_string(j + 1));
            break;
        }
        if (std::any_of(collectibles.begin(), collectibles.end(),
                        [&](const auto& e) { return e.first == c.collectibleType; })) {
            engine::Log::Error("The reward plate shows each collectible type once; a second one is left out");
            continue;
        }
        LevelSuccessReward* slot = rewards[j + 1].Get();
        // Recorded in placing order, which gives MultiplyCollectibles its stagger. The list is not
        // emptied here, so Prepare is for one use per plate: types placed earlier count as already
        // shown.
        collectibles.emplace_back(c.collectibleType, slot);
        slot->Prepare(c, multiplier, parameters);
        if (c.collectibleType == CollectibleType::Trophy) trophyRewardRect = slot->GetTargetRect();
    }
}

void LevelSuccessRewardsPlate::MultiplyCollectibles(const ParameterDictionary& parameters) {
    const bool seasonalEqual = BothSeasonalAmountsEqual(parameters);
    for (size_t i = 0; i < collectibles.size(); ++i) {
        const auto& [type, slot] = collectibles[i];
        // With equal amounts the multiplied number would be the one already on show, so the
        // seasonal entry stays still.
        if (type == CollectibleType::SeasonalEvent && seasonalEqual) continue;
        const std::string state =
            type == CollectibleType::SeasonalEvent ? "SeasonalMultiplierReceive" : "OnMultiplierReceive";
        // The call may run after the entry is gone, so the lambda keeps its own tracked copy and
        // asks it again before use. With the default delay of 0.15, the first three entries start
        // at 0, 0.15 and 0.3 seconds.
        engine::Tracked<LevelSuccessReward> entry = slot;
        // The stagger counts every placed type, the skipped ones too.
        engine::Tweens::DelayedCall(static_cast<float>(i) * collectibleMultiplyAnimationDelay, [entry, state] {
            if (auto* e = entry.Get()) e->PlayAnimation(state);
        });
    }
}

void LevelSuccessRewardsPlate::StartReceivingCoinMultiplier() {
    if (LevelSuccessReward* coin = CoinEntry()) coin->PlayReceivingMultiplierParticle();
}

void LevelSuccessRewardsPlate::SetCoinRewardAmountText(const RewardData& reward, float multiplier) {
    if (LevelSuccessReward* coin = CoinEntry()) coin->Prepare(reward, multiplier);
}

// Unlike SetCoinRewardAmountText, this also starts two particle effects before setting the amount
// for the given factor. MultiplyCoins then plays the entry's coin animation.
void LevelSuccessRewardsPlate::PrepareForCoinMultiplier(const RewardData& reward, float multiplier) {
    if (LevelSuccessReward* coin = CoinEntry()) {
        coin->PlayMultiplierParticle();
        coin->PlayCoinMultiplierParticle();
        coin->Prepare(reward, multiplier);
    }
}

void LevelSuccessRewardsPlate::MultiplyCoins() {
    if (LevelSuccessReward* coin = CoinEntry()) coin->PlayAnimation("OnCoinMultiplierReceive");
}

}  // namespace quorlin
