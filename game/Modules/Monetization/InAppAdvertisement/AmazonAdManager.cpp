/*
 * Puts a header-bidding step in front of the mediation SDK's loads. AddSelf registers the load
 * functions with the adapter; each asks for a bid, and RequestBid writes the bid or its error to
 * the mediation unit and only then starts the load. The rewarded and interstitial functions do
 * this once per run and then decline, which passes the load to the next network in the adapter's
 * order. A load counts as taken as soon as the bid is asked for, before its outcome is known.
 */
#include "game/Modules/Monetization/InAppAdvertisement/AmazonAdManager.h"

#include <functional>
#include <map>
#include <memory>

#include "engine/Log.h"
#include "engine/Statics.h"
#include "engine/Tween.h"
#include "game/Modules/Monetization/InAppAdvertisement/AdManagerExternalNetworksAdapter.h"
#include "game/Modules/Monetization/InAppAdvertisement/AdType.h"
#include "game/Modules/Monetization/InAppAdvertisement/BannerAdHelper.h"
#include "game/Modules/Utility/Config/ConfigSystem.h"
#include "game/Modules/Utility/SDKKeys/SDKKeyManager.h"
#include "sdk/AdMediation/AdMediationSdk.h"
#include "sdk/HeaderBidding/HeaderBiddingSdk.h"

namespace quorlin {
namespace {
using HB = sdk::HeaderBiddingSdk;

struct State {
    // Only the first load of a run of these kinds carries a bid.
    std::map<AdType, bool> firstLoads{{AdType::Interstitial, true},
                                      {AdType::VideoInterstitial, true},
                                      {AdType::Rewarded, true},
                                      {AdType::Banner, true}};
};
State& S() { return engine::StaticState<State>::Get(); }

std::string Key(SDKSettingsKey key) { return SDKKeyManager::GetValueForKey(key).value_or(""); }

// Takes the first-load flag of `type`: true once per run.
bool TakeFirstLoad(AdType type) {
    // A type missing from the map is inserted as false by operator[], so it gets no first load.
    bool& first = S().firstLoads[type];
    if (!first) return false;
    first = false;
    return true;
}

// Asks for a bid and hands the unit whichever comes first of the bid, its
// error and the time-out; `then` runs once, after the extra is set.
void RequestBid(HB::AdKind kind, int width, int height, const std::string& slotId, const std::string& unitId,
                std::function<void()> then) {
    // A network switched on after the adapter started has not been started yet.
    if (!HB::IsInitialized()) AmazonAdManager::Init();
    // Shared by the copies of `finish` in the three callbacks; a bool captured by value would give
    // each copy its own flag and let the load start twice.
    auto done = std::make_shared<bool>(false);
    auto finish = [done, unitId, then](const char* key, const std::string& value) {
        // A bid that arrives after the time-out ends here, since the load has already gone out
        // with the error.
        if (*done) return;
        *done = true;
        sdk::AdMediationSdk::SetLocalExtraParameter(unitId, key, value);
        if (then) then();
    };
    HB::RequestBid(
        kind, width, height, slotId,
        [finish](const HB::BidResponse& bid) { finish(AmazonAdManager::kResponseKey, bid.response); },
        [finish, slotId](const HB::BidError& error) {
            engine::Log::Warning("Header bidding: no bid for " + slotId + ": " + error.Describe());
            finish(AmazonAdManager::kErrorKey, error.Describe());
        });
    // Without this bound a lost request would leave the unit unloaded for the
    // whole run: no load, so no failure and no retry either.
    engine::Tweens::DelayedCall(
        static_cast<float>(AmazonAdManager::kBidTimeoutSeconds),
        [finish, done, slotId] {
            // Tested here as well as in `finish`, so that an answered request logs no time-out
            // warning.
            if (*done) return;
            engine::Log::Warning("Header bidding: the bid for " + slotId + " timed out");
            finish(AmazonAdManager::kErrorKey, HB::BidError{HB::kNoFill, "bid request timed out"}.Describe());
        },
        true);
}
}  // namespace

// No load-fail function is registered, so a retry after a failed load goes to another network
// without asking for a new bid.
void AmazonAdManager::AddSelf() {
    using Adapter = AdManagerExternalNetworksAdapter;
    using Network = Adapter::Network;
    Adapter::RegisterExternalNetwork(Network::Amazon, &Init);
    Adapter::RegisterLoadEvent(AdType::Rewarded, Network::Amazon, &LoadRewardedAd);
    Adapter::RegisterLoadEvent(AdType::Interstitial, Network::Amazon, &LoadInterstitialAd);
    Adapter::RegisterLoadEvent(AdType::Banner, Network::Amazon, &LoadBanner);
}

bool AmazonAdManager::IsEnabled() { return ConfigSystem::GetBool(ConfigKey::AmazonAdsEnabled); }

void AmazonAdManager::Init() {
    HB::Initialize(Key(SDKSettingsKey::AmazonAppID));
    HB::SetServedByMediation(true);
}

bool AmazonAdManager::LoadRewardedAd() {
    if (!TakeFirstLoad(AdType::Rewarded)) return false;
    const std::string unitId = Key(SDKSettingsKey::RewardedID);
    RequestBid(HB::AdKind::Video, 320, 480, Key(SDKSettingsKey::AmazonRewardedAdID), unitId,
               [unitId] { sdk::AdMediationSdk::LoadAd(sdk::AdFormat::Rewarded, unitId); });
    return true;
}

bool AmazonAdManager::LoadInterstitialAd() { return LoadInterstitialAdWithId(Key(SDKSettingsKey::InterstitialID)); }

// The flag belongs to the type, not to the id: after a call with one unit id, a call with another
// returns false.
bool AmazonAdManager::LoadInterstitialAdWithId(const std::string& unitId) {
    if (!TakeFirstLoad(AdType::Interstitial)) return false;
    RequestBid(HB::AdKind::Video, 320, 480, Key(SDKSettingsKey::AmazonInterAdID), unitId,
               [unitId] { sdk::AdMediationSdk::LoadAd(sdk::AdFormat::Interstitial, unitId); });
    return true;
}

bool AmazonAdManager::LoadBanner() {
    const bool tablet = sdk::AdMediationSdk::IsTablet();
    const std::string slot = Key(tablet ? SDKSettingsKey::AmazonBigBannerAdID : SDKSettingsKey::AmazonBannerAdID);
    // The slot and the size are chosen together: a tablet asks for 728 by 90 with the big-banner
    // slot, other devices for 320 by 50; the mediation unit is BannerID either way.
    RequestBid(HB::AdKind::Banner, tablet ? 728 : 320, tablet ? 90 : 50, slot, Key(SDKSettingsKey::BannerID),
               &CreateMaxBannerAd);
    return true;
}

// Runs as the `then` of RequestBid, so the extra parameter is already set on this same unit id
// when the banner is created.
void AmazonAdManager::CreateMaxBannerAd() {
    const std::string unitId = Key(SDKSettingsKey::BannerID);
    sdk::AdMediationSdk::CreateBanner(unitId, sdk::AdMediationSdk::BannerPosition::BottomCenter);
    const auto& c = BannerAdHelper::BackgroundColor;
    sdk::AdMediationSdk::SetBannerBackgroundColor(unitId, c[0], c[1], c[2], c[3]);
}

}  // namespace quorlin
