#pragma once
#include "game/Modules/UI/BaseScreen.h"

namespace quorlin {

// The framework's plain level-complete screen: claim ends the success flow.
class SuccessScreen : public BaseScreen {
public:
    void PrepareOnce() override;
    void OnClaimClicked();
};

}  // namespace quorlin
