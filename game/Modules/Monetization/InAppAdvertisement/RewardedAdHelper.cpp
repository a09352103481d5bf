/*
 * Answers a rewarded request in one of two ways: by spending a skip-ad ticket in a timed routine,
 * or by showing an advertisement through the shared unit code. The ticket way uses only static
 * state, so it needs no unit. For an advertisement the reward callback gives Success, and the
 * closing callback answers Failed if the request is still waiting, then asks for the next load.
 */
#include "game/Modules/Monetization/InAppAdvertisement/RewardedAdHelper.h"

#include <set>

#include "engine/Statics.h"
#include "game/Modules/Monetization/InAppAdvertisement/AdManager.h"
#include "game/Modules/Monetization/InAppAdvertisement/AdManagerExternalNetworksAdapter.h"
#include "game/Modules/UI/OverlayWarningHelper.h"
#include "game/Modules/Utility/Inventory/InventoryHelper.h"
#include "game/Modules/Utils/GeneralCoroutineRunner.h"

namespace quorlin {
namespace {
using P = AdManager::PersistedTypes;

// Kept outside the unit because tickets can be spent before a unit exists.
struct State {
    std::set<std::string> _busyRewardedTriggerIds;
};
State& S() { return engine::StaticState<State>::Get(); }

RewardedAdHelper* Unit() { return AdManager::rewardedAdHelper(); }

constexpr double kSpendAfter = 0.01;

// Takes its arguments by value, since the routine runs on after the caller has returned. The two
// waits add up to the animation: 0.01 s + 1.15 s = 1.16 s.
engine::Routine SpendTicket(AdCallerInfo callerInfo, RewardedAdHelper::Completion onComplete) {
    co_await engine::WaitForSecondsRealtime(kSpendAfter);
    const bool spent = InventoryHelper::TrySpendItem(InventoryItemType::SkipAdTicket, 1, "skip_ad_ticket",
                                                     callerInfo.triggerId + "," + callerInfo.custom);
    co_await engine::WaitForSecondsRealtime(RewardedAdHelper::SKIP_AD_ANIM_DURATION - kSpendAfter);
    // Freed before the answer, so the completion may itself make a new request for the same
    // placement.
    S()._busyRewardedTriggerIds.erase(callerInfo.triggerId);
    // A ticket that was gone by the time it was spent earned nothing.
    if (onComplete) onComplete(spent ? AdShowResult::Skipped : AdShowResult::Failed);
}
}  // namespace

RewardedAdHelper::RewardedAdHelper()
    : AdUnitHelper({sdk::AdFormat::Rewarded, AdType::Rewarded, "rewarded", "Rewarded", SDKSettingsKey::RewardedID}) {
    sdk::AdMediationSdk::UnitCallbacks callbacks = Callbacks(AdType::Rewarded);
    callbacks.onRewardReceived = [](const std::string&, const sdk::AdInfo&) {
        if (auto* u = Unit()) u->OnRewardReceived();
    };
    sdk::AdMediationSdk::SetCallbacks(sdk::AdFormat::Rewarded, std::move(callbacks));
}

bool RewardedAdHelper::IsBusy(const std::string& triggerId) { return S()._busyRewardedTriggerIds.count(triggerId) > 0; }

// Only looks at the ticket count; the spend follows 0.01 s later. With one ticket and two
// placements asked within that time, both are accepted, and the one whose spend is refused answers
// Failed.
bool RewardedAdHelper::TrySkipRewarded(const AdCallerInfo& callerInfo, const Completion& onComplete) {
    if (InventoryHelper::GetInventoryItem(InventoryItemType::SkipAdTicket) <= 0) return false;
    // Marked before the routine starts, so a second tap on the same placement is refused by ShowAd
    // and spends no further ticket.
    S()._busyRewardedTriggerIds.insert(callerInfo.triggerId);
    GeneralCoroutineRunner::Run(SpendTicket(callerInfo, onComplete));
    return true;
}

void RewardedAdHelper::ShowAd(const AdCallerInfo& callerInfo, Completion onComplete) {
    if (IsBusy(callerInfo.triggerId)) {
        if (onComplete) onComplete(AdShowResult::Failed);
        return;
    }
    // The ticket way gets the plain completion, so no input blocker is raised during the
    // animation.
    if (TrySkipRewarded(callerInfo, onComplete)) return;
    Completion extended = ExtendWithBlocker(std::move(onComplete));
    if (AdManager::IsRewardedTestAutoSuccess()) return extended(AdShowResult::Success);
    const std::optional<std::string> unit = UnitToShow();
    if (!unit) {
        SendAdStartFailed(callerInfo);
        // Answered before the warning, so the blocker has gone by the time the text appears.
        extended(AdShowResult::Failed);
        OverlayWarningHelper::ShowTextWarning("Ad not loaded yet");
        return;
    }
    StartShowing(callerInfo, std::move(extended), *unit);
}

void RewardedAdHelper::OnRewardReceived() {
    SendAdShow();
    AdManager::TrackAdRevenue(adInfo ? static_cast<float>(adInfo->revenue) : 0.0f);
    CountImpression(P::AdImpressionCountRewarded, _adImpTargetsRewarded, "rew_imp_{0}");
    CompleteCurrent(AdShowResult::Success);
}

// After a reward the completion has already run and been forgotten, so this Failed reaches nobody.
// That relies on the reward callback coming before the closing one.
void RewardedAdHelper::OnAdHidden() {
    // Closed before the reward: nothing earned.
    CompleteCurrent(AdShowResult::Failed);
    AdManagerExternalNetworksAdapter::TryLoadAd(AdType::Rewarded);
}

}  // namespace quorlin
