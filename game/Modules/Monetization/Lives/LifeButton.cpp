/*
 * Hides itself when the life system is inactive as it wakes, and otherwise makes the buttons
 * beneath it open the lives screen.
 */
#include "game/Modules/Monetization/Lives/LifeButton.h"

#include <memory>

#include "engine/GameObject.h"
#include "engine/Object.h"
#include "game/Modules/Monetization/Lives/LifeScreen.h"
#include "game/Modules/Monetization/Lives/LifeSystemHelper.h"
#include "game/Modules/UI/NuboButton.h"
#include "game/Modules/UI/ScreenManager.h"
#include "game/Modules/UI/ScreenType.h"

namespace quorlin {

void LifeButton::Awake() {
    if (!LifeSystemHelper::IsLifeSystemActive()) {
        GetGameObject()->SetActive(false);
        return;
    }
    for (NuboButton* button : GetGameObject()->GetComponentsInChildren<NuboButton>(true))
        button->AddListener(engine::WeakCall(this, &LifeButton::OpenLifeScreen));
}

void LifeButton::OpenLifeScreen() {
    auto parameters = std::make_shared<LifeScreenParameters>();
    parameters->canBuyWithRewarded = true;
    parameters->canBuyWithCoin = true;
    // This source is not one that LifeScreen treats as the way into a level, so a refill made from
    // here refreshes the screen and starts nothing.
    parameters->source = "life_hud";
    ScreenManager::ShowScreen(ScreenType::LifeScreen, parameters);
}

}  // namespace quorlin
