/*
 * Closes the introduction from either button, stores that it was seen, and hands the waiting
 * completion to the flight towards the saga button.
 */
#include "game/Modules/Feature/FortuneWheel/FortuneWheelIntroScreen.h"

#include "engine/Object.h"
#include "game/Game/ChildComponent.h"
#include "game/Modules/Art/CurvedCollect2/CurvedCollect2ParametersMono.h"
#include "game/Modules/Feature/FortuneWheel/FortuneWheelManager.h"
#include "game/Modules/UI/ScreenButton.h"
#include "game/Modules/Utility/Persistence/PersistenceManager.h"

namespace quorlin {

void FortuneWheelIntroScreen::PrepareOnce() {
    for (const char* path : {"Panel/ClaimButton", "Panel/ExitButton"})
        WireScreenButton(*this, path, [this] { HideScreen(); });
}

void FortuneWheelIntroScreen::HideScreen(const std::string& source) {
    // Read before the base class hides the screen. A hide while the screen is not active ends
    // after the base call, with nothing stored and no flight started.
    const bool wasOpen = isScreenActive;
    OnCompleteScreen::HideScreen(source);
    if (!wasOpen) return;
    PersistenceManager::Set(FortuneWheelManager::PersistedTypes::FortuneWheelIntroScreenShown, true);
    CurvedCollect2Bucket bucket;
    // Without a "Fly" child the flight gets a default bucket, and the completion is still passed
    // on.
    if (auto* fly = ChildComponent<CurvedCollect2ParametersMono>(*this, "Fly")) bucket = fly->bucket;
    FortuneWheelManager::PlaySagaItemFlyAnimation(bucket,
                                                  engine::WeakCall(this, &FortuneWheelIntroScreen::TriggerOnComplete));
}

}  // namespace quorlin
