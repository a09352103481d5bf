/*
 * Shows the success popup in one of two modes chosen by parameter type: a given message without a
 * completion, or the default text with the completion handled by OnCompleteScreen.
 */
#include "game/Modules/Monetization/InAppPurchasing/PurchaseSuccessScreen.h"

#include "engine/Text.h"
#include "game/Game/ChildComponent.h"
#include "game/Modules/Monetization/InAppPurchasing/PurchaseRestoreScreenMessageParameters.h"
#include "game/Modules/UI/ScreenButton.h"

namespace quorlin {

void PurchaseSuccessScreen::PrepareOnce() {
    WireScreenButton(*this, "Panel/OkButton", [this] { OnContinueClicked(); });
}

void PurchaseSuccessScreen::Prepare(const std::shared_ptr<BaseScreenParameters>& parameters) {
    std::string text = DefaultTextPurchase;
    if (auto message = std::dynamic_pointer_cast<PurchaseRestoreScreenMessageParameters>(parameters)) {
        // Skips OnCompleteScreen::Prepare, so the completion has to be cleared by hand; otherwise
        // one left from an earlier opening could run on OK.
        BaseScreen::Prepare(parameters);
        OnComplete = nullptr;
        text = message->Message;
    } else {
        OnCompleteScreen::Prepare(parameters);
    }
    if (auto* label = ChildComponent<engine::Text>(*this, "Panel/Message")) label->SetText(text);
}

void PurchaseSuccessScreen::OnContinueClicked() {
    HideScreen();
    TriggerOnComplete();
}

}  // namespace quorlin
