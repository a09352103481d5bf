#pragma once
#include "engine/Component.h"

namespace quorlin {

// What the game scene shows in place of a board when the level text gives
// none: the message and two ways on, loading the level again ("RetryButton")
// or going to the menu ("MenuButton"). One press leads on; the scene switch
// drops the panel with the scene.
class LevelLoadError : public engine::Component {
public:
    void Retry();
    void GoToMenu();

protected:
    void Start() override;

private:
    bool _pressed = false;
};

}  // namespace quorlin
