#pragma once

namespace quorlin {

// How the player took the end-game offer.
enum class EGOAcceptType { None = 0, Coin = 1, AdWatch = 2, AdSkip = 3 };

// Where a coin continue was bought: the offer's button or its special-offer banner.
enum class CoinEgoSource { CoinEgoButton = 0, EgoScreenBanner = 1 };

// The keys of the end-game offer's hub parameters.
struct EndGameOfferAcceptParameters {
    static constexpr const char* AcceptType = "accept_type";
    static constexpr const char* RewardAmount = "reward_amount";
    static constexpr const char* FailReason = "fail_reason";
    static constexpr const char* FailWarning = "fail_warning";
};

}  // namespace quorlin
