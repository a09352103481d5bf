/*
 * Announces the activation with a sound and hands the caller's completion over to the emblem's
 * flight. OnContinue looks up the flight's parameters and its target, plays the flight if both are
 * there, and hides the screen in either case. The step therefore ends on landing, or at once
 * without a flight.
 */
#include "game/Modules/Feature/Hyperstrike/HyperstrikeActivationScreen.h"

#include "engine/Object.h"
#include "engine/RectTransform.h"
#include "game/Game/ChildComponent.h"
#include "game/League/UI/TournamentUiParts.h"
#include "game/Modules/Art/CurvedCollect/CurvedCollect.h"
#include "game/Modules/Art/CurvedCollect/CurvedCollectParameters.h"
#include "game/Modules/Audio/AudioManager.h"
#include "game/Modules/UI/NuboButton.h"
#include "game/Modules/Utility/Collectible/RewardTargetHelper.h"

namespace quorlin {

void HyperstrikeActivationScreen::PrepareOnce() {
    tournament_ui::BindButton<NuboButton>(*this, "ContinueButton",
                                          engine::WeakCall(this, &HyperstrikeActivationScreen::OnContinue));
    AudioManager::PlayAudio(AudioType::HyperchargeActivationScreenOpen);
}

void HyperstrikeActivationScreen::OnContinue() {
    // A click that comes when the screen is no longer active must not start a second flight.
    if (!isScreenActive) return;
    // The completion travels with the flight: the screen is hidden before it lands.
    auto done = std::move(OnComplete);
    // A moved-from callback has no promised value, so it is cleared to leave the screen with
    // nothing to complete.
    OnComplete = nullptr;
    auto* parameters = ChildComponent<CurvedCollectParameters>(*this, "Emblem");
    const auto target = RewardTargetHelper::TryGetTarget(RewardTargetType::PlayButton);
    if (parameters && parameters->StartingFrom && target.second) {
        parameters->GoingTo = target.second;
        CurvedCollect::Build(*parameters, {}, [done] {
            if (done) done();
        })->Play();
    } else if (done) {
        // Nothing to fly or nowhere to land: the step goes on at once.
        done();
    }
    HideScreen();
}

}  // namespace quorlin
