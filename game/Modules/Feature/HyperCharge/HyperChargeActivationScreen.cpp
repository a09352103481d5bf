/*
 * Turns one press of Continue into a flight to the play button and ends the caller's step once the
 * flight is over. The completion is taken out of the screen first, then the flight is built, the
 * screen hidden and the flight started; without a flight the completion runs right after hiding.
 */
#include "game/Modules/Feature/HyperCharge/HyperChargeActivationScreen.h"

#include <memory>

#include "engine/Object.h"
#include "engine/RectTransform.h"
#include "engine/Text.h"
#include "game/Game/ChildComponent.h"
#include "game/Modules/Art/CurvedCollect/CurvedCollect.h"
#include "game/Modules/Art/CurvedCollect/CurvedCollectParameters.h"
#include "game/Modules/Audio/AudioManager.h"
#include "game/Modules/UI/ScreenButton.h"
#include "game/Modules/Utility/Collectible/RewardTargetHelper.h"

namespace quorlin {

void HyperChargeActivationScreen::PrepareOnce() {
    WireScreenButton(*this, "ContinueButton", engine::WeakCall(this, &HyperChargeActivationScreen::OnContinueClick));
    AudioManager::PlayAudio(AudioType::HyperchargeActivationScreenOpen);
    if (auto* text = ChildComponent<engine::Text>(*this, "InfoText")) text->SetText(InfoText);
}

void HyperChargeActivationScreen::Prepare(const std::shared_ptr<BaseScreenParameters>& parameters) {
    OnCompleteScreen::Prepare(parameters);
    _collecting = false;
}

void HyperChargeActivationScreen::OnContinueClick() {
    if (_collecting) return;
    _collecting = true;
    // The completion travels with the flight: the screen is hidden (and may
    // be opened again) before it lands.
    auto complete = std::make_shared<std::function<void()>>(std::move(OnComplete));
    // A moved-from std::function has no guaranteed state, so it is emptied explicitly.
    OnComplete = nullptr;
    // Copies of this lambda share one slot, and the slot is emptied before the call, so the
    // completion runs at most once even if land is called again.
    auto land = [complete] {
        auto done = std::move(*complete);
        *complete = nullptr;
        if (done) done();
    };
    auto* parameters = ChildComponent<CurvedCollectParameters>(*this, "Collect");
    const auto [target, targetRect] = RewardTargetHelper::TryGetTarget(RewardTargetType::PlayButton);
    std::shared_ptr<CurvedCollectData> flight;
    if (parameters && targetRect) {
        if (!parameters->StartingFrom.Get())
            parameters->StartingFrom =
                engine::Tracked<engine::RectTransform>(parameters->GetComponent<engine::RectTransform>());
        parameters->GoingTo = engine::Tracked<engine::RectTransform>(targetRect);
        // Built before HideScreen but played only after it; when no flight results, land is called
        // directly below.
        if (parameters->StartingFrom.Get()) flight = CurvedCollect::Build(*parameters, {}, land);
    }
    HideScreen();
    if (!flight) {
        land();
        return;
    }
    flight->Play();
}

}  // namespace quorlin
