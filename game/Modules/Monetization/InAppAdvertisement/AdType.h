/*
 * Lists the kinds of advertisement and gives each its text as a view of a string literal, valid
 * for the whole run; a value outside the enum gives an empty view.
 */
#pragma once
#include <string_view>

namespace quorlin {

enum class AdType { Banner = 0, BigBanner = 1, Interstitial = 2, VideoInterstitial = 3, Rewarded = 4 };

constexpr std::string_view AdTypeName(AdType type) {
    switch (type) {
        case AdType::Banner: return "Banner";
        case AdType::BigBanner: return "BigBanner";
        case AdType::Interstitial: return "Interstitial";
        case AdType::VideoInterstitial: return "VideoInterstitial";
        case AdType::Rewarded: return "Rewarded";
    }
    return "";
}

}  // namespace quorlin
