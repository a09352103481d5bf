#pragma once
#include <string_view>

namespace quorlin {

// The identifiers the vendor SDKs and a few links need, in the order the
// start-up check reports them.
enum class SDKSettingsKey {
    IAPValidationAppsFlyerKey = 0,
    AppsFlyerSDKKey = 1,
    AppsFlyerAppID = 2,
    AmazonAppID = 3,
    AmazonRewardedAdID = 4,
    AmazonBannerAdID = 5,
    AmazonBigBannerAdID = 6,
    AmazonInterAdID = 7,
    BidFloorLowID = 8,
    BidFloorMediumID = 9,
    BidFloorHighID = 10,
    BannerID = 11,
    InterstitialID = 12,
    RewardedID = 13,
    StoreID = 14,
    PrivacyPolicyURL = 15,
    TermsOfServiceURL = 16,
};

struct SDKSettingsKeyExtensions {
    static constexpr int Count = 17;
    // The key's name as the key data lists it ("AppsFlyerSDKKey").
    static std::string_view Name(SDKSettingsKey key);
};

}  // namespace quorlin
