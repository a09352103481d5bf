/*
 * Turns the first close of the introduction into a stored "shown" flag and a chest flight, with
 * the caller's completion handed on to the end of that flight.
 */
#include "game/Modules/Monetization/FreeChest/FreeChestIntroScreen.h"

#include "engine/Object.h"
#include "game/Game/ChildComponent.h"
#include "game/Modules/Art/CurvedCollect2/CurvedCollect2ParametersMono.h"
#include "game/Modules/Monetization/FreeChest/FreeChestHelper.h"
#include "game/Modules/Monetization/Shop/ShopHelper.h"
#include "game/Modules/UI/ScreenButton.h"
#include "game/Modules/Utility/Persistence/PersistenceManager.h"

namespace quorlin {

void FreeChestIntroScreen::PrepareOnce() {
    for (const char* path : {"Panel/ClaimButton", "Panel/ExitButton"})
        WireScreenButton(*this, path, [this] { HideScreen(); });
}

void FreeChestIntroScreen::HideScreen(const std::string& source) {
    // Read before the base class hides the screen: a close on a screen that is not active stores
    // nothing and starts no second flight.
    const bool wasOpen = isScreenActive;
    OnCompleteScreen::HideScreen(source);
    if (!wasOpen) return;
    PersistenceManager::Set(ShopHelper::PersistedTypes::FreeChestIntroScreenShown, true);
    CurvedCollect2Bucket bucket;
    if (auto* fly = ChildComponent<CurvedCollect2ParametersMono>(*this, "Fly")) bucket = fly->bucket;
    FreeChestHelper::PlaySagaItemFlyAnimation(bucket, engine::WeakCall(this, &FreeChestIntroScreen::TriggerOnComplete));
}

}  // namespace quorlin
