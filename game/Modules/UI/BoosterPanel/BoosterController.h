#pragma once
#include <utility>

#include "engine/Event.h"

namespace quorlin {

enum class BoosterType { None = 0, Booster1 = 1, Booster2 = 2, Booster3 = 3 };

enum class BoosterButtonState {
    None = -1,
    Available = 0,
    Locked = 1,
    Exhausted = 2,
    Selected = 3,
    Playing = 4,
    Unavailable = 5,
    AvailableTimed = 6,
    SelectedTimed = 7,
};

struct BoosterButtonStateExtensions {
    static bool IsSelected(BoosterButtonState state) {
        return state == BoosterButtonState::Selected || state == BoosterButtonState::SelectedTimed;
    }
};

// The registry of the framework's booster buttons. This game's own booster
// bar does not use them, so no button is registered and nothing raises the
// events; their listeners (the info screen) are ready for the buttons.
class BoosterController {
public:
    using StateChange = std::pair<BoosterButtonState, BoosterButtonState>;  // (old, new)

    static engine::Sink<BoosterType, StateChange> OnBoosterStateChanged();
    static void TriggerOnBoosterStateChanged(BoosterType type, BoosterButtonState oldState,
                                             BoosterButtonState newState);
};

}  // namespace quorlin
