#include "game/Modules/UI/MenuScene.h"

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Templates.h"
#include "engine/Transform.h"

namespace quorlin {

void MenuScene::Build() {
    if (!engine::GameObject::FindWithTag("MainCamera")) {
        engine::GameObject* camera = engine::GameObject::Create("Main Camera");
        camera->SetTag("MainCamera");
        camera->AddComponent<engine::Camera>();
    }
    engine::GameObject* mainCanvas = engine::Templates::Instantiate("Menu/MainCanvas");
    engine::Templates::Instantiate("Menu/SagaScreen", mainCanvas->GetTransform());
    engine::Templates::Instantiate("Menu/CoinBar", mainCanvas->GetTransform());
    engine::Templates::Instantiate("Menu/ProfileButton", mainCanvas->GetTransform());
    engine::Templates::Instantiate("Menu/SettingsButton", mainCanvas->GetTransform());
    engine::Templates::Instantiate("Menu/TournamentButton", mainCanvas->GetTransform());
    engine::Templates::Instantiate("Menu/LifeButton", mainCanvas->GetTransform());
    engine::Templates::Instantiate("Menu/ShopButton", mainCanvas->GetTransform());
    engine::Templates::Instantiate("Menu/NoAdsButton", mainCanvas->GetTransform());
}

}  // namespace quorlin
