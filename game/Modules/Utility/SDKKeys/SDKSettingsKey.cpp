/*
 * Gives each settings key its text name through a table indexed by the enum's number.
 */
#include "game/Modules/Utility/SDKKeys/SDKSettingsKey.h"

#include <array>

namespace quorlin {
namespace {
// The order must follow the enum's values: entry 14 is "StoreID" because StoreID = 14.
constexpr std::array<std::string_view, SDKSettingsKeyExtensions::Count> kNames{
    "IAPValidationAppsFlyerKey",
    "AppsFlyerSDKKey",
    "AppsFlyerAppID",
    "AmazonAppID",
    "AmazonRewardedAdID",
    "AmazonBannerAdID",
    "AmazonBigBannerAdID",
    "AmazonInterAdID",
    "BidFloorLowID",
    "BidFloorMediumID",
    "BidFloorHighID",
    "BannerID",
    "InterstitialID",
    "RewardedID",
    "StoreID",
    "PrivacyPolicyURL",
    "TermsOfServiceURL",
};
}  // namespace

std::string_view SDKSettingsKeyExtensions::Name(SDKSettingsKey key) {
    const auto index = static_cast<size_t>(key);
    // A negative value turns into a huge index, so this one test covers both ends and yields an
    // empty name.
    return index < kNames.size() ? kNames[index] : std::string_view();
}

}  // namespace quorlin
