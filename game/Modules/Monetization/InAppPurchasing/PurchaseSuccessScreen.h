#pragma once
#include "game/Modules/UI/OnCompleteScreen.h"

namespace quorlin {

// The purchase-success popup: "Your purchase is successful!" on
// "Panel/Message" and an OK button ("Panel/OkButton") that closes it and runs
// its caller's completion once. Opened with
// PurchaseRestoreScreenMessageParameters (a pending purchase, a restore) it
// shows their message and has no completion.
class PurchaseSuccessScreen : public OnCompleteScreen {
public:
    static constexpr const char* DefaultTextPurchase = "Your purchase is successful!";

    void PrepareOnce() override;
    void Prepare(const std::shared_ptr<BaseScreenParameters>& parameters) override;
    void OnContinueClicked();
};

}  // namespace quorlin
