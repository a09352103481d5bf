#pragma once
#include "game/Modules/UI/BaseScreen.h"

namespace quorlin {

// The plain screen of a lost level: Retry plays the level again; Skip wins
// it, offered from the attempt after NoEgoSkipStartAttempt on. The level
// controller answers both through the game-event hub.
class FailScreen : public BaseScreen {
public:
    void PrepareOnce() override;
    void Prepare(const std::shared_ptr<BaseScreenParameters>& parameters) override;
    void OnRetryClicked();
    void OnSkipClicked();

private:
    // One choice per opening: a second press before the scene changes does nothing.
    bool _chosen = false;
};

}  // namespace quorlin
