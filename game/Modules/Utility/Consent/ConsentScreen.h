#pragma once
#include "game/Modules/UI/OnCompleteScreen.h"

namespace quorlin {

// The built-in consent notice of players outside the consent SDK's reach.
// Accepting runs the caller's completion and closes the screen.
class ConsentScreen : public OnCompleteScreen {
public:
    void PrepareOnce() override;
};

}  // namespace quorlin
