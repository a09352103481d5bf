#include "game/Modules/Monetization/EndGameOffer/QuitScreen.h"

#include <optional>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Templates.h"
#include "engine/Text.h"
#include "engine/Transform.h"
#include "game/Game/ChildComponent.h"
#include "game/Modules/Monetization/EndGameOffer/FailWarningHelper.h"
#include "game/Modules/UI/ScreenButton.h"
#include "game/Modules/Utility/GameEventHub/GameEventHubHelper.h"

namespace quorlin {

void QuitScreen::PrepareOnce() {
    WireScreenButton(*this, "Popup/QuitButton", [this] { OnQuitClicked(); });
    WireScreenButton(*this, "Popup/CancelButton", [this] { OnCancelClicked(); });
}

void QuitScreen::Prepare(const std::shared_ptr<BaseScreenParameters>& parameters) {
    BaseScreen::Prepare(parameters);
    if (engine::Transform* layout = GetTransform()->Find("Popup/Warnings")) {
        // Emptied first, so a second opening shows each warning once.
        const std::vector<engine::Transform*> shown = layout->Children();
        for (engine::Transform* child : shown) engine::GameObject::DestroyImmediate(child->GetGameObject());
        for (const std::string& prefab : FailWarningHelper::GetQuitWarningPrefabs())
            engine::Templates::Instantiate(prefab, layout);
    }
    if (auto* subtitle = ChildComponent<engine::Text>(*this, "Popup/Subtitle"))
        subtitle->SetText(FailWarningHelper::GetQuitWarningString());
}

void QuitScreen::OnQuitClicked() {
    // The level controller answers Quit with the one "home" interstitial and
    // the way to the menu; this screen only steps aside.
    GameEventHubHelper::TriggerEvent(GameEventType::Quit, nullptr, std::nullopt);
    HideScreen();
}

void QuitScreen::OnCancelClicked() { HideScreen(); }

}  // namespace quorlin
