#pragma once
#include "engine/Event.h"

namespace quorlin {

// Where a survivor mode would take over a SurvivorMode level from the Play
// button. The game has no survivor mode, so nothing listens.
class SurvivorAdapter {
public:
    static engine::Sink<> OnPlayButtonClick();
    // The Play button hands a SurvivorMode level over to whoever listens.
    static void NotifyPlayButtonClick();
};

}  // namespace quorlin
