/*
 * Keeps the stored list of bought special-offer steps and derives from it the next offer to pop up
 * and the bundles to list. Once Init has subscribed, purchases arrive through OnIAP; a caller can
 * also report one through SpecialOfferBought, which updates the list and then raises the update
 * event. Readers load the list from persistence at each call, so there is no cached copy to keep
 * in step. Step 0 is the no-ads offer with extra conditions of its own, and the last step stays on
 * offer after it was bought.
 */
#include "game/Modules/Monetization/SpecialOffer/SpecialOfferHelper.h"

#include <nlohmann/json.hpp>

#include <fmt/format.h>
#include <algorithm>
#include <climits>

#include "engine/Log.h"
#include "engine/Statics.h"
#include "game/Modules/Feature/LimitedTimeOffer/LimitedTimeOfferHelper.h"
#include "game/Modules/Monetization/InAppAdvertisementAdapter/AdManagerAdapter.h"
#include "game/Modules/Monetization/InAppPurchasing/IAPHelper.h"
#include "game/Modules/Monetization/Shop/ShopHelper.h"
#include "game/Modules/Utility/Config/ConfigSystem.h"
#include "game/Modules/Utility/Level/LevelHelper.h"
#include "game/Modules/Utility/Persistence/PersistenceManager.h"

namespace quorlin {
namespace {
struct State {
    engine::Event<> onUpdate;
    IAPHelper::ItemBoughtHandle itemBought;
};
State& S() { return engine::StaticState<State>::Get(); }

bool Contains(const std::vector<RewardData>& rewards, InventoryItemType type) {
    return std::any_of(rewards.begin(), rewards.end(), [type](const RewardData& r) { return r.Type == type; });
}

// The ladder step a product sells, if it is one of the special offers.
std::optional<int> StepOfProduct(IAPItemType product) {
    // Products numbered 0 to STEP_COUNT - 2 are their own step; special_offer_7 is matched by name
    // and takes the last one.
    const int value = static_cast<int>(product);
    if (value >= 0 && value < SpecialOfferHelper::STEP_COUNT - 1) return value;
    if (product == IAPItemType::special_offer_7) return SpecialOfferHelper::STEP_COUNT - 1;
    return std::nullopt;
}
}  // namespace

const std::map<SpecialOfferTrackType, SpecialOfferInfo>& SpecialOfferHelper::offerInfos() {
    // Each reminder is a first level, a last level and an interval. These give 11 and 14, then 18,
    // then 24, 30, 36 and so on, of which ShouldShowOfferScreen leaves out 30.
    static const std::map<SpecialOfferTrackType, SpecialOfferInfo> infos{
        {SpecialOfferTrackType::Normal, SpecialOfferInfo{STEP_COUNT, {{11, 14, 3}, {18, 18, 1}, {24, INT_MAX, 6}}}}};
    return infos;
}

void SpecialOfferHelper::Init() { S().itemBought = IAPHelper::SubscribeOnItemBought(&SpecialOfferHelper::OnIAP); }

void SpecialOfferHelper::OnIAP(const IAPTrack& track) {
    // A restore marks only step 0, and only when its rewards contain NoAds; other restored bundles
    // leave the list alone.
    if (track.IsRestore) {
        if (Contains(track.BoughtItem.Rewards, InventoryItemType::NoAds))
            SpecialOfferBought(SpecialOfferTrackType::Normal, 0);
        return;
    }
    // A bundle the store delivers is recorded here too, so that one approved
    // after its screen closed (a deferred payment) is never sold again. The
    // screen that sold it marks the same step: marking twice changes nothing.
    if (const auto step = StepOfProduct(track.BoughtItem.EnumValue)) {
        // The check spares listeners a second update event for a step that is already marked.
        if (!GetSpecialOfferSteps()[static_cast<size_t>(*step)])
            SpecialOfferBought(SpecialOfferTrackType::Normal, *step);
    }
}

SpecialOfferHelper::Steps SpecialOfferHelper::GetSpecialOfferSteps() {
    Steps steps{};
    const std::string text = PersistenceManager::Get(PersistedTypes::BoughtSpecialOffers);
    if (text.empty()) {
        SetSpecialOfferSteps(steps);
        return steps;
    }
    // With exceptions turned off, malformed text yields a value that is not an array and ends in
    // the error branch. The stored text stays until the next write replaces it.
    const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    if (!json.is_array()) {
        engine::Log::Error("SpecialOfferHelper: \"BoughtSpecialOffers\" is not a list; no step counts as bought");
        return steps;
    }
    // Entries that are not booleans count as not bought. A shorter list is filled up with false
    // and stored again; surplus entries are ignored.
    for (size_t i = 0; i < json.size() && i < steps.size(); ++i) steps[i] = json[i].is_boolean() && json[i].get<bool>();
    if (json.size() < steps.size()) SetSpecialOfferSteps(steps);
    return steps;
}

void SpecialOfferHelper::SetSpecialOfferSteps(const Steps& steps) {
    PersistenceManager::Set(PersistedTypes::BoughtSpecialOffers, nlohmann::json(steps).dump());
}

void SpecialOfferHelper::SetSpecialOfferStep(int step) {
    // Accepts a step index or the product number of special_offer_7, which becomes the last index.
    const int index = step == static_cast<int>(IAPItemType::special_offer_7) ? STEP_COUNT - 1 : step;
    if (index < 0 || index >= STEP_COUNT) {
        engine::Log::Error("SpecialOfferHelper: there is no special-offer step " + std::to_string(step));
        return;
    }
    Steps steps = GetSpecialOfferSteps();
    steps[static_cast<size_t>(index)] = true;
    SetSpecialOfferSteps(steps);
}

void SpecialOfferHelper::SpecialOfferBought(SpecialOfferTrackType type, int step) {
    if (type != SpecialOfferTrackType::Normal) return;
    // Stored before the event, so listeners that read the steps see the new state.
    SetSpecialOfferStep(step);
    S().onUpdate.Invoke();
}

void SpecialOfferHelper::TriggerSpecialOfferUpdate() { S().onUpdate.Invoke(); }

// Step 0 is marked by its own purchase and by a restore containing NoAds, so both count here.
bool SpecialOfferHelper::IsNoAdsBought() { return GetSpecialOfferSteps()[0]; }

int SpecialOfferHelper::GetStep(SpecialOfferTrackType type) {
    if (type != SpecialOfferTrackType::Normal) return 0;
    const int level = LevelHelper::GetLevelIndex();
    // Step 0 can come up only at these three levels. With nothing bought and the setting on, level
    // 14 gives step 0 and level 18 gives step 1.
    const bool noAdsLevel = level == 11 || level == 14 || level == 17;
    const int first = noAdsLevel && ConfigSystem::GetBool(ConfigKey::NoAdsStructureEnabled) ? 0 : 1;
    const Steps steps = GetSpecialOfferSteps();
    for (int step = first; step < STEP_COUNT; ++step)
        if (!steps[static_cast<size_t>(step)]) return step;
    // Once every step from the first is bought, the last one is offered again.
    return STEP_COUNT - 1;
}

ScreenType SpecialOfferHelper::StepToScreenType(int step) {
    // Step 0 becomes "SpecialOffer1"; a name without a screen type gives None.
    return ParseScreenType(fmt::format("SpecialOffer{0}", step + 1)).value_or(ScreenType::None);
}

bool SpecialOfferHelper::ShouldShowOfferScreen(SpecialOfferTrackType type, int level, ScreenType& screen) {
    screen = ScreenType::None;
    const bool subscriptions = ConfigSystem::GetBool(ConfigKey::SubscriptionEnabled);
    // With subscriptions on, offers appear only while IsNoAd is true. Level 30 is excluded
    // although it fits the interval of 6 from 24.
    if ((subscriptions && !AdManagerAdapter::IsNoAd()) || level == 30 || LimitedTimeOfferHelper::IsActive())
        return false;
    int step = GetStep(type);
    if (subscriptions && step == 0) step = 1;
    // Set before the reminder check, so a caller can receive a screen together with a false
    // result.
    screen = StepToScreenType(step);
    const auto info = offerInfos().find(type);
    if (info == offerInfos().end()) return false;
    // For 11 to 14 every 3, level 14 matches since 3 % 3 is 0, and level 12 does not. Testing the
    // interval first avoids a division by zero.
    for (const auto& [from, to, every] : info->second.reminders)
        if (from <= level && level <= to && every > 0 && (level - from) % every == 0) return true;
    return false;
}

std::vector<ShopItemType> SpecialOfferHelper::GetBundleSpecialOffersToShow(bool isEgo,
                                                                           bool hideSpecialOffersWithoutLife) {
    const Steps steps = GetSpecialOfferSteps();
    const bool hideNoAds = steps[0] || isEgo || ConfigSystem::GetBool(ConfigKey::SubscriptionEnabled) ||
                           !ConfigSystem::GetBool(ConfigKey::NoAdsStructureEnabled);
    std::vector<ShopItemType> shown;
    for (const auto& [step, entry] : ShopHelper::specialOfferMap()) {
        if (step == 0 && hideNoAds) continue;
        if (hideSpecialOffersWithoutLife) {
            // On request, entries without a product or without timed unlimited lives among their
            // rewards are passed over.
            IAPItemType product{};
            if (!ShopHelper::TryGetIAPType(entry, product) ||
                !Contains(IAPHelper::GetRewards(product), InventoryItemType::UnlimitedLifeTimed))
                continue;
        }
        // Bought bundles drop out, except SpecialOffer7, which can be listed again and again.
        if (steps[static_cast<size_t>(step)] && entry != ShopItemType::SpecialOffer7) continue;
        shown.push_back(entry);
    }
    // Keeps the first entries in map order, one for isEgo and two otherwise. The minimum matters
    // because resize would otherwise pad a shorter list with default entries.
    shown.resize(std::min(shown.size(), size_t{isEgo ? 1u : 2u}));
    return shown;
}

engine::Sink<> SpecialOfferHelper::OnSpecialOfferUpdate() { return S().onUpdate; }

}  // namespace quorlin
