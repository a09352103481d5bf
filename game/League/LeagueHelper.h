#pragma once
#include "engine/Event.h"

namespace quorlin {

// The player's league. Until the competitions are in the game no league
// starts, so nothing raises OnNewLeagueStart.
class LeagueHelper {
public:
    // Raised when a new tournament starts.
    static engine::Event<>& OnNewLeagueStart();
};

}  // namespace quorlin
