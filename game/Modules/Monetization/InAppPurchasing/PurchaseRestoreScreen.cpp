/*
 * Shows a caller's message in a popup whose OK button only hides it. Missing parameters or a
 * missing label are logged, and the screen still opens.
 */
#include "game/Modules/Monetization/InAppPurchasing/PurchaseRestoreScreen.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Text.h"
#include "engine/Transform.h"
#include "game/Modules/Monetization/InAppPurchasing/PurchaseRestoreScreenMessageParameters.h"
#include "game/Modules/UI/ScreenButton.h"

namespace quorlin {

void PurchaseRestoreScreen::PrepareOnce() {
    WireScreenButton(*this, "Panel/OkButton", [this] { HideScreen(); });
}

void PurchaseRestoreScreen::Prepare(const std::shared_ptr<BaseScreenParameters>& parameters) {
    BaseScreen::Prepare(parameters);
    auto message = std::dynamic_pointer_cast<PurchaseRestoreScreenMessageParameters>(parameters);
    // Does not return here: the label is still set below, to empty text, so the message of an
    // earlier opening does not stay visible.
    if (!message) engine::Log::Error(GetName() + " opened without a message");
    engine::Transform* t = GetTransform()->Find("Panel/Message");
    // The child is checked before its component is fetched, so a missing child and a child without
    // a text both end in the error below.
    auto* text = t ? t->GetGameObject()->GetComponent<engine::Text>() : nullptr;
    if (!text) {
        engine::Log::Error(GetName() + " has no Panel/Message text");
        return;
    }
    text->SetText(message ? message->Message : "");
}

}  // namespace quorlin
