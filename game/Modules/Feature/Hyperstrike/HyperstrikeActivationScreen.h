#pragma once
#include "game/Modules/UI/OnCompleteScreen.h"

namespace quorlin {

// Hyper Strike has been activated. Continue closes the screen at once and
// flies its emblem to the Play button; the caller's step completes when it
// lands.
// Parts: "ContinueButton"; "Emblem" with the CurvedCollectParameters of its
// flight.
class HyperstrikeActivationScreen : public OnCompleteScreen {
public:
    void PrepareOnce() override;
    void OnContinue();
};

}  // namespace quorlin
