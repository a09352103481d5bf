/*
 * Connects the NuboButton on the same object to the purchase restore before deactivating that
 * object, so the listener is in place if it is activated later.
 */
#include "game/Modules/UI/Profile/RestorePurchasesButton.h"

#include "engine/GameObject.h"
#include "game/Modules/Monetization/InAppPurchasing/IAPHelper.h"
#include "game/Modules/UI/NuboButton.h"

namespace quorlin {

void RestorePurchasesButton::Awake() {
    if (auto* button = GetComponent<NuboButton>())
        button->AddListener(engine::WeakCall(this, &RestorePurchasesButton::OnClick));
    GetGameObject()->SetActive(false);
}

void RestorePurchasesButton::OnClick() { IAPHelper::RestorePurchases(); }

}  // namespace quorlin
