/*
 * Shows or hides a top background and gives its "BG" child the level type's sprite; without that
 * child or its image, the object is shown with its picture unchanged.
 */
#include "game/Game/GameHudBG.h"

#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Transform.h"
#include "game/Game/GameplayMaterialHelper.h"

namespace quorlin {

void GameHudBG::Activate(LevelType levelType) {
    GetGameObject()->SetActive(true);
    engine::Transform* bg = GetTransform()->Find("BG");
    if (engine::Image* image = bg ? bg->GetComponent<engine::Image>() : nullptr)
        image->SetSprite(GameplayMaterialHelper::Get(levelType).HudTopBackground);
}

void GameHudBG::Disable() { GetGameObject()->SetActive(false); }

}  // namespace quorlin
