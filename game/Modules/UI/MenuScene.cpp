/*
 * Builds the menu by code in one pass: a camera if none is tagged, the main canvas from its
 * template, the saga screen under it, then the bars and buttons. The saga's rectangle is shortened
 * when a banner is due, and its Play button gets one more template as a child. Nothing is kept
 * here between calls; the canvas and saga pointers live only for the pass, and the canvas must
 * come first, since the other templates hang below it.
 */
#include "game/Modules/UI/MenuScene.h"

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/Templates.h"
#include "engine/Transform.h"
#include "game/Modules/Monetization/InAppAdvertisementAdapter/AdManagerAdapter.h"
#include "game/Modules/Utility/Config/ConfigSystem.h"

namespace quorlin {

void MenuScene::Build() {
    // The tag decides, not the object's name: a camera already tagged MainCamera is kept and no
    // second one is made.
    if (!engine::GameObject::FindWithTag("MainCamera")) {
        engine::GameObject* camera = engine::GameObject::Create("Main Camera");
        camera->SetTag("MainCamera");
        camera->AddComponent<engine::Camera>();
    }
    engine::GameObject* mainCanvas = engine::Templates::Instantiate("Menu/MainCanvas");
    engine::GameObject* saga = engine::Templates::Instantiate("Menu/SagaScreen", mainCanvas->GetTransform());
    // The bottom banner covers the lowest part of the screen: the saga (its
    // Play button) ends above it.
    if (!AdManagerAdapter::IsNoAd() && ConfigSystem::GetBool(ConfigKey::BannerEnabled))
        if (auto* rect = saga ? saga->GetComponent<engine::RectTransform>() : nullptr) {
            // Lifts the bottom edge by the offset and leaves the top edge where it was. With
            // offset 100 and pivot y 0.5 the position rises by 50 and the height shrinks by 100:
            // the top moves 50 - 50 = 0, the bottom 50 + 50 = 100. The factor 1 - pivot keeps this
            // true for other pivots; at pivot 1 the position does not move.
            const float offset = AdManagerAdapter::GetBannerAdOffset();
            auto position = rect->GetAnchoredPosition();
            auto size = rect->GetSizeDelta();
            position.y += offset * (1 - rect->GetPivot().y);
            size.y -= offset;
            rect->SetAnchoredPosition(position);
            rect->SetSizeDelta(size);
        }
    // These hang on the canvas beside the saga, not inside it, so the shortening above leaves
    // their parent rectangle unchanged.
    engine::Templates::Instantiate("Menu/CoinBar", mainCanvas->GetTransform());
    engine::Templates::Instantiate("Menu/StarCollectionBar", mainCanvas->GetTransform());
    engine::Templates::Instantiate("Menu/ProfileButton", mainCanvas->GetTransform());
    engine::Templates::Instantiate("Menu/SettingsButton", mainCanvas->GetTransform());
    engine::Templates::Instantiate("Menu/TournamentButton", mainCanvas->GetTransform());
    engine::Templates::Instantiate("Menu/LimitedTimeOfferButton", mainCanvas->GetTransform());
    engine::Templates::Instantiate("Menu/SeasonalEventButton", mainCanvas->GetTransform());
    engine::Templates::Instantiate("Menu/LevelRaceButton", mainCanvas->GetTransform());
    engine::Templates::Instantiate("Menu/WinStreakEventButton", mainCanvas->GetTransform());
    engine::Templates::Instantiate("Menu/LifeButton", mainCanvas->GetTransform());
    engine::Templates::Instantiate("Menu/ShopButton", mainCanvas->GetTransform());
    engine::Templates::Instantiate("Menu/NoAdsButton", mainCanvas->GetTransform());
    engine::Templates::Instantiate("Menu/MultiplierGage", mainCanvas->GetTransform());
    engine::Templates::Instantiate("Menu/X2MultiplierButton", mainCanvas->GetTransform());
    engine::Templates::Instantiate("Menu/FortuneWheelButton", mainCanvas->GetTransform());
    engine::Templates::Instantiate("Menu/DailyQuestButton", mainCanvas->GetTransform());
    engine::Templates::Instantiate("Menu/HyperChargeButton", mainCanvas->GetTransform());
    engine::Templates::Instantiate("Menu/HyperstrikeButton", mainCanvas->GetTransform());
    // The Play button's Hyper Strike lights, on the button itself.
    if (engine::Transform* play = saga ? saga->GetTransform()->Find("PlayButton") : nullptr)
        engine::Templates::Instantiate("Menu/PlayButtonHyperstrikeExtension", play);
}

}  // namespace quorlin
