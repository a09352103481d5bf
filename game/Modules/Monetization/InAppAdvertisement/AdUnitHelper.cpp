/*
 * Runs the load, retry and show cycle of one advertisement unit. The constructor registers the
 * unit as the default network's loader, so loads arrive through the adapter and their results come
 * back through the functions built by Callbacks. A failure waits in RetryLoad and then goes
 * through the adapter again. For a show, StartShowing needs the id from UnitToShow and the
 * completion from ExtendWithBlocker; CompleteCurrent later hands the result to that completion.
 * The request parameters, the last adInfo and the remembered caller feed the analytics events of
 * the cycle.
 */
#include "game/Modules/Monetization/InAppAdvertisement/AdUnitHelper.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "engine/Log.h"
#include "engine/Random.h"
#include "game/Game/GameControllerData.h"
#include "game/Modules/Analytics/AnalyticsManager.h"
#include "game/Modules/Monetization/InAppAdvertisement/AdManager.h"
#include "game/Modules/Monetization/InAppAdvertisement/AdManagerExternalNetworksAdapter.h"
#include "game/Modules/Monetization/InAppAdvertisement/InterstitialAdHelper.h"
#include "game/Modules/Monetization/InAppAdvertisement/RewardedAdHelper.h"
#include "game/Modules/UI/NuboButton.h"
#include "game/Modules/Utility/Persistence/PersistenceManager.h"
#include "game/Modules/Utility/SDKKeys/SDKKeyManager.h"
#include "game/Modules/Utils/GeneralCoroutineRunner.h"
#include "sdk/Attribution/AttributionSdk.h"

namespace quorlin {
namespace {
// The live unit of a type; the adapter's functions outlive no unit, but a
// reset of the program's state may drop the unit first.
AdUnitHelper* UnitOf(AdType type) {
    if (type == AdType::Rewarded) return AdManager::rewardedAdHelper();
    return AdManager::interstitialAdHelper();
}

// The arguments are taken by value because the coroutine resumes long after OnAdLoadFailed has
// returned, when references to its locals would dangle.
engine::Routine RetryLoad(double seconds, AdType type, std::string unitId, AdErrorInfo error) {
    co_await engine::WaitForSecondsRealtime(seconds);
    AdManagerExternalNetworksAdapter::TryLoadOnLoadFailed(type, unitId, error);
}
}  // namespace

AdUnitHelper::AdUnitHelper(Names names)
    : _names(names), _unitId(SDKKeyManager::GetValueForKey(names.unitKey).value_or("")) {
    lastRequestParameters.Set("ad_type", names.adName);
    using Network = AdManagerExternalNetworksAdapter::Network;
    const AdType type = names.type;
    // Captures the type, not `this`: the adapter keeps the function even when the unit is gone,
    // and a null from UnitOf then simply answers false.
    AdManagerExternalNetworksAdapter::RegisterLoadEvent(type, Network::Default, [type] {
        AdUnitHelper* unit = UnitOf(type);
        return unit && unit->LoadAd();
    });
    AdManagerExternalNetworksAdapter::RegisterLoadFailEvent(
        type, Network::Default, [type](const std::string& unitId, const AdErrorInfo& error) {
            AdUnitHelper* unit = UnitOf(type);
            return unit && unit->LoadFail(unitId, error);
        });
}

AdUnitHelper::~AdUnitHelper() = default;

// Below 1 counts as 1 and above 6 as 6: 0 failures give 2 s, 3 give 8 s and 9 give 64 s.
double AdUnitHelper::RetryDelaySeconds(int failures) { return std::pow(2.0, std::min(6, std::max(failures, 1))); }

bool AdUnitHelper::IsAdReady() const { return sdk::AdMediationSdk::IsAdReady(_names.format, _unitId); }

bool AdUnitHelper::LoadAd() {
    sdk::AdMediationSdk::LoadAd(_names.format, _unitId);
    return true;
}

bool AdUnitHelper::LoadFail(const std::string&, const AdErrorInfo&) { return LoadAd(); }

void AdUnitHelper::OnLoadAdTrigger() {
    // Copied out before Clear empties the dictionary, so that the type set in the constructor
    // carries over to each new request.
    const ParamValue adType =
        lastRequestParameters.TryGet("ad_type") ? *lastRequestParameters.TryGet("ad_type") : ParamValue(_names.adName);
    lastRequestParameters.Clear();
    lastRequestParameters.Set("ad_type", adType);
    AdManager::SetAdRequestParameters(lastRequestParameters);
    // The interstitial unit counts as a number, the rewarded one as its text.
    if (_names.type == AdType::Rewarded)
        lastRequestParameters.Set("count_in_session", std::to_string(requestCountInSession));
    else
        lastRequestParameters.Set("count_in_session", requestCountInSession);
    // Raised after it was written, so the first request of a unit reports 0 and the second 1.
    ++requestCountInSession;
}

sdk::AdMediationSdk::UnitCallbacks AdUnitHelper::Callbacks(AdType type) {
    sdk::AdMediationSdk::UnitCallbacks callbacks;
    callbacks.onLoaded = [type](const std::string&, const sdk::AdInfo& info) {
        if (auto* u = UnitOf(type)) u->OnAdLoaded(info);
    };
    callbacks.onLoadFailed = [type](const std::string&, const sdk::AdError& error) {
        if (auto* u = UnitOf(type)) u->OnAdLoadFailed(error);
    };
    callbacks.onHidden = [type](const std::string&, const sdk::AdInfo&) {
        if (auto* u = UnitOf(type)) u->OnAdHidden();
    };
    callbacks.onDisplayFailed = [type](const std::string&, const sdk::AdError&, const sdk::AdInfo&) {
        if (auto* u = UnitOf(type)) u->OnAdDisplayFailed();
    };
    // On the SDK's worker thread: nothing of the unit is touched there.
    callbacks.onRevenuePaid = [type](const std::string&, const sdk::AdInfo& info) {
        AdManager::OnAdRevenuePaid(type, info);
    };
    return callbacks;
}

void AdUnitHelper::OnAdLoaded(const sdk::AdInfo& info) {
    // A copy, so the outcome of this load does not stay in the request parameters that a retry
    // reports again.
    ParameterDictionary p = lastRequestParameters;
    AdManager::SetAdLoadParameters(p, "success", {"", ""});
    AnalyticsManager::SendEvent(AdManager::AnalyticsEventTypes::AdLoad, p);
    adInfo = info;
    retryAttempt = 0;
}

void AdUnitHelper::OnAdLoadFailed(const sdk::AdError& error) {
    const AdErrorInfo info{std::string(sdk::AdErrorCodeName(error.code)), error.message};
    ParameterDictionary p = lastRequestParameters;
    AdManager::SetAdLoadParameters(p, "fail", info);
    AnalyticsManager::SendEvent(AdManager::AnalyticsEventTypes::AdLoad, p);
    // Raised before the delay is worked out: the first failure gives 1 and waits 2 s, the second
    // in a row 4 s, until OnAdLoaded sets it back to 0.
    ++retryAttempt;
    GeneralCoroutineRunner::Run(RetryLoad(RetryDelaySeconds(retryAttempt), _names.type, _unitId, info));
}

void AdUnitHelper::OnAdDisplayFailed() {
    // The waiting request gets its one answer and the blocker goes with it.
    CompleteCurrent(AdShowResult::Failed);
    // A fresh load without the retry wait, asked for after the waiting request has its answer.
    AdManagerExternalNetworksAdapter::TryLoadAd(_names.type);
}

// The blocker goes up during this call, so the returned completion has to be run even when no
// advertisement starts; an empty onComplete still takes the blocker down.
AdUnitHelper::Completion AdUnitHelper::ExtendWithBlocker(Completion onComplete) {
    const std::string blocker = _names.blocker;
    NuboButton::AddBlocker(blocker);
    return [onComplete = std::move(onComplete), blocker](AdShowResult result) {
        if (onComplete) onComplete(result);
        NuboButton::RemoveBlocker(blocker);
    };
}

std::optional<std::string> AdUnitHelper::UnitToShow() const {
    if (IsShowing() || sdk::AdMediationSdk::IsShowing()) return std::nullopt;
    std::string supplied;
    // A supplied id skips the IsAdReady test, which looks only at the configured unit.
    if (AdManagerExternalNetworksAdapter::TryShowAd(_names.type, supplied)) return supplied;
    if (!IsAdReady()) return std::nullopt;
    return _unitId;
}

void AdUnitHelper::SendAdStartFailed(const AdCallerInfo& callerInfo) const {
    AnalyticsManager::SendEvent(AdManager::AnalyticsEventTypes::AdStartFailed,
                                {{"ad_name", _names.adName},
                                 {"trigger_id", GameControllerData::GetSourcePrefix() + callerInfo.triggerId},
                                 {"custom", callerInfo.custom}});
}

void AdUnitHelper::StartShowing(const AdCallerInfo& callerInfo, Completion extended, const std::string& unitId) {
    lastAdCallerInfo = callerInfo;
    // One new id per show; SendAdShow sends it again, which ties ad_show to its ad_start.
    lastAdGuid = engine::Random::NewGuid();
    ParameterDictionary p = AdManager::GetAdShowParameters(adInfo);
    p.Set("ad_name", _names.adName);
    p.Set("trigger_id", GameControllerData::GetSourcePrefix() + callerInfo.triggerId);
    p.Set("ad_guid", lastAdGuid);
    p.Set("custom", callerInfo.custom);
    AnalyticsManager::SendEvent(AdManager::AnalyticsEventTypes::AdStart, std::move(p));
    // Stored before ShowAd, so IsShowing is already true and a callback that comes during that
    // call finds its completion.
    currentOnCompleteAction = std::move(extended);
    AdManager::ResetInterstitialInterval();
    sdk::AdMediationSdk::ShowAd(_names.format, unitId, callerInfo.triggerId);
}

void AdUnitHelper::SendAdShow() const {
    ParameterDictionary p = AdManager::GetAdShowParameters(adInfo);
    p.Set("ad_name", _names.adName);
    p.Set("trigger_id", lastAdCallerInfo.triggerId);
    p.Set("ad_guid", lastAdGuid);
    p.Set("custom", lastAdCallerInfo.custom);
    AnalyticsManager::SendEvent(AdManager::AnalyticsEventTypes::AdShow, std::move(p));
}

void AdUnitHelper::CompleteCurrent(AdShowResult result) {
    Completion done = std::move(currentOnCompleteAction);
    // Cleared before the call: done afterwards, it would wipe the completion of a show started
    // from within `done`. The explicit null is needed because a moved-from std::function has no
    // specified state.
    currentOnCompleteAction = nullptr;
    if (done) done(result);
}

void AdUnitHelper::CountImpression(const PersistedItem<int>& counter, const std::vector<int>& targets,
                                   const char* milestoneFormat) {
    const int count = PersistenceManager::Get(counter) + 1;
    PersistenceManager::Set(counter, count);
    // Only an exact hit counts: with targets {5, 10} and a stored 4, this call stores 5 and sends
    // the milestone, and the next stores 6 and sends nothing.
    if (std::find(targets.begin(), targets.end(), count) == targets.end()) return;
    const std::string name = fmt::format(fmt::runtime(milestoneFormat), count);
    sdk::AttributionSdk::SendEvent(name, {});
    AnalyticsManager::SendEvent(name);
}

}  // namespace quorlin
