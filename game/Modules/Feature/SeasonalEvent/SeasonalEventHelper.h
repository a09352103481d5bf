#pragma once
#include <string>

namespace quorlin {

// The seasonal event as the countdown labels see it. Until the event is in
// the game none runs: it is not completed and no time remains.
class SeasonalEventHelper {
public:
    static std::string GetRemainingTimeString();
    static bool IsEventCompleted();
};

}  // namespace quorlin
