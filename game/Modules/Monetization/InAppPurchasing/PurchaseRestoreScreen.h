#pragma once
#include "game/Modules/UI/BaseScreen.h"

namespace quorlin {

// The purchase message popups (PurchaseSuccess, PurchaseFail): the message
// of their PurchaseRestoreScreenMessageParameters on "Panel/Message" and an
// OK button ("Panel/OkButton") that closes them.
class PurchaseRestoreScreen : public BaseScreen {
public:
    void PrepareOnce() override;
    void Prepare(const std::shared_ptr<BaseScreenParameters>& parameters) override;
};

}  // namespace quorlin
