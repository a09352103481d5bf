#include "game/Modules/UI/Profile/RestorePurchasesButton.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "game/Modules/UI/NuboButton.h"

namespace quorlin {

void RestorePurchasesButton::Awake() {
    if (auto* button = GetComponent<NuboButton>())
        button->AddListener(engine::WeakCall(this, &RestorePurchasesButton::OnClick));
    GetGameObject()->SetActive(false);
}

void RestorePurchasesButton::OnClick() {
    engine::Log::Error("RestorePurchasesButton: store purchases are not available in this build; nothing restored");
}

}  // namespace quorlin
