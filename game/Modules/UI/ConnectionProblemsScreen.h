#pragma once
#include "game/Modules/UI/BaseScreen.h"

namespace quorlin {

// "No connection" in the menu: continue closes it; the player may press Play again.
class ConnectionProblemsScreen : public BaseScreen {
public:
    void PrepareOnce() override;
};

}  // namespace quorlin
