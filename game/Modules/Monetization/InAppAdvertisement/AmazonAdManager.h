#pragma once
#include <string>

namespace quorlin {

// The header-bidding network of the external-networks adapter: before the
// mediation SDK loads a unit it asks the header-bidding SDK for a bid and
// hands the answer to the unit as a local extra parameter ("amazon_ad_response",
// or "amazon_ad_error" when the request failed), then the unit loads. Only the
// first rewarded and the first interstitial load of a run carry a bid; every
// banner load does. A bid that does not answer within kBidTimeoutSeconds
// loads the unit with a time-out error, and its late answer is dropped.
class AmazonAdManager {
public:
    static constexpr const char* kResponseKey = "amazon_ad_response";
    static constexpr const char* kErrorKey = "amazon_ad_error";
    static constexpr double kBidTimeoutSeconds = 5.0;

    // Start-up hook before the first scene: registers the network's start and
    // its rewarded, interstitial and banner loads with the adapter.
    static void AddSelf();
    // The configuration's AmazonAdsEnabled.
    static bool IsEnabled();

    static void Init();
    // Each true when this network took the load.
    static bool LoadRewardedAd();
    static bool LoadInterstitialAd();
    static bool LoadInterstitialAdWithId(const std::string& unitId);
    static bool LoadBanner();
    // The mediation SDK's banner at the bottom centre in the banner colour.
    static void CreateMaxBannerAd();
};

}  // namespace quorlin
