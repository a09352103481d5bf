/*
 * Shows the failure popup, taking either a message or a close action from the parameters,
 * depending on their type. Prepare sets both anew at each opening, and the OK button hides the
 * screen before running the action.
 */
#include "game/Modules/Monetization/InAppPurchasing/PurchaseFailedScreen.h"

#include "engine/Text.h"
#include "game/Game/ChildComponent.h"
#include "game/Modules/Monetization/InAppPurchasing/PurchaseRestoreScreenMessageParameters.h"
#include "game/Modules/UI/ScreenButton.h"

namespace quorlin {

void PurchaseFailedScreen::PrepareOnce() {
    WireScreenButton(*this, "Panel/OkButton", [this] { OnConfirmClicked(); });
}

void PurchaseFailedScreen::Prepare(const std::shared_ptr<BaseScreenParameters>& parameters) {
    BaseScreen::Prepare(parameters);
    auto failed = std::dynamic_pointer_cast<PurchaseFailedScreenParameters>(parameters);
    // Also clears the action of an earlier opening when the new parameters bring none.
    _onClose = failed ? failed->onClose : nullptr;
    auto message = std::dynamic_pointer_cast<PurchaseRestoreScreenMessageParameters>(parameters);
    if (auto* label = ChildComponent<engine::Text>(*this, "Panel/Message"))
        label->SetText(message ? message->Message : DefaultTextPurchase);
}

void PurchaseFailedScreen::OnConfirmClicked() {
    HideScreen();
    // The action is taken out and the member cleared before the call, so a second click runs
    // nothing and an action that reopens this screen can set a new one. The explicit null is
    // needed because a moved-from std::function has an unspecified value.
    if (auto close = std::move(_onClose)) {
        _onClose = nullptr;
        close();
    }
}

}  // namespace quorlin
