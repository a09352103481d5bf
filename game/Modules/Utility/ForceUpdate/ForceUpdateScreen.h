#pragma once
#include "engine/Component.h"

namespace quorlin {

// The full-screen update panel over the splash ("ForceUpdateScreen" in the
// built-in resources): its one button opens the game's store page.
class ForceUpdateScreen : public engine::Component {
public:
    static constexpr const char* UpdateButtonPath = "Panel/UpdateButton";
    void UpdateGame();

protected:
    void Awake() override;
};

}  // namespace quorlin
