#pragma once
#include <functional>

#include "game/Modules/UI/BaseScreen.h"
#include "game/Modules/UI/BaseScreenParameters.h"

namespace quorlin {

// What a failed-screen opener may run when the player closes it.
class PurchaseFailedScreenParameters : public BaseScreenParameters {
public:
    std::function<void()> onClose;
};

// The purchase-failed popup: "Your purchase has failed!" (or the message of
// PurchaseRestoreScreenMessageParameters) on "Panel/Message" and an OK button
// ("Panel/OkButton") that closes it, then runs the close action of
// PurchaseFailedScreenParameters when it was opened with them.
class PurchaseFailedScreen : public BaseScreen {
public:
    static constexpr const char* DefaultTextPurchase = "Your purchase has failed!";

    void PrepareOnce() override;
    void Prepare(const std::shared_ptr<BaseScreenParameters>& parameters) override;
    void OnConfirmClicked();

private:
    std::function<void()> _onClose;
};

}  // namespace quorlin
