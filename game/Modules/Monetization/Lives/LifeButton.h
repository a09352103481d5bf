#pragma once
#include "engine/Component.h"

namespace quorlin {

// The hearts in the menu's top bar: a press opens the lives screen (source
// "life_hud"). It is there only while the lives are counted.
class LifeButton : public engine::Component {
public:
    void OpenLifeScreen();

protected:
    void Awake() override;
};

}  // namespace quorlin
