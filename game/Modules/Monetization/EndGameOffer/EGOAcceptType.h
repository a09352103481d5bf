#pragma once

namespace quorlin {

// How the player took the end-game offer.
enum class EGOAcceptType { None = 0, Coin = 1, AdWatch = 2, AdSkip = 3 };

// The keys of the end-game offer's hub parameters.
struct EndGameOfferAcceptParameters {
    static constexpr const char* AcceptType = "accept_type";
    static constexpr const char* FailReason = "fail_reason";
};

}  // namespace quorlin
