#pragma once
#include "engine/Component.h"

namespace quorlin {

// The way to restore earlier store purchases. It hides itself: store
// purchases are not part of this build, so there is nothing to restore, and a
// press (should the object be shown) only says so.
//   {"type": "RestorePurchasesButton"} next to a NuboButton
class RestorePurchasesButton : public engine::Component {
protected:
    void Awake() override;

private:
    void OnClick();
};

}  // namespace quorlin
