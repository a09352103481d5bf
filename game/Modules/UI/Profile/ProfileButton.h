#pragma once
#include "engine/Component.h"

namespace quorlin {

// The menu's way into the profile: its button opens the profile popup.
//   {"type": "ProfileButton"} next to a NuboButton
class ProfileButton : public engine::Component {
protected:
    void Awake() override;
};

}  // namespace quorlin
