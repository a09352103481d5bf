#pragma once
#include <string>

namespace quorlin {

// The limited-time offer as the countdown labels see it. Until the offer is
// in the game none runs and no time remains.
class LimitedTimeOfferHelper {
public:
    static std::string GetRemainingTimeString();
    // The offer is open for the player; never while it is not in the game.
    static bool IsActive();
};

}  // namespace quorlin
