#pragma once
#include "engine/Component.h"

namespace quorlin {

// The way to restore earlier store purchases. It hides itself when created
// (the store delivers what the player owns at every start); a press asks the
// purchase flow to restore.
//   {"type": "RestorePurchasesButton"} next to a NuboButton
class RestorePurchasesButton : public engine::Component {
public:
    void OnClick();

protected:
    void Awake() override;
};

}  // namespace quorlin
