/*
 * Plays the x2 introduction as a chain of steps. The Continue tap makes the screen transparent and
 * starts the icon's flight, the landing plays the map button's appearance, and after
 * awaitAfterCollectHit seconds the x2 pop-up opens. The flight and the delay call back through
 * weak references, so the screen must stay alive until OpenPopUp, and the chain ends quietly if it
 * is destroyed. The flow's completion passes to the pop-up in the last step.
 */
#include "game/Modules/Feature/Multiplier/MultiplierIntroScreen.h"

#include <memory>

#include "engine/CanvasGroup.h"
#include "engine/DelayedCall.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/RectTransform.h"
#include "engine/TemplateFields.h"
#include "game/Game/ChildComponent.h"
#include "game/Modules/Art/CurvedCollect/CurvedCollect.h"
#include "game/Modules/Feature/Multiplier/MultiplierPopUp.h"
#include "game/Modules/Feature/Multiplier/X2MultiplierButton.h"
#include "game/Modules/Feature/NuboFeature/NuboFeatureHubHelper.h"
#include "game/Modules/UI/ScreenButton.h"
#include "game/Modules/UI/ScreenManager.h"
#include "game/Modules/Utility/Collectible/RewardTarget.h"
#include "game/Modules/Utility/Collectible/RewardTargetHelper.h"

namespace quorlin {
namespace {
constexpr const char* kContext = "MultiplierIntroScreen";

X2MultiplierButton* Button() {
    // Null when there is no such button or it is of another type, so both callers check before
    // use.
    return dynamic_cast<X2MultiplierButton*>(NuboFeatureHubHelper::GetSagaButton(NuboFeature::X2Multiplier));
}
}  // namespace

void MultiplierIntroScreen::Deserialize(const nlohmann::json& data) {
    OnCompleteScreen::Deserialize(data);
    using F = engine::TemplateFields;
    awaitAfterCollectHit = F::Float(data, "awaitAfterCollectHit", awaitAfterCollectHit, kContext);
    _flight.Read(data, kContext);
}

void MultiplierIntroScreen::Serialize(nlohmann::json& out) const {
    OnCompleteScreen::Serialize(out);
    out["awaitAfterCollectHit"] = awaitAfterCollectHit;
    _flight.Write(out);
}

void MultiplierIntroScreen::PrepareOnce() {
    // The Continue button is bound here: nothing else would end the intro.
    WireScreenButton(*this, "ContinueButton", engine::WeakCall(this, &MultiplierIntroScreen::OnContinueClick));
}

void MultiplierIntroScreen::Prepare(const std::shared_ptr<BaseScreenParameters>& parameters) {
    OnCompleteScreen::Prepare(parameters);
    // An earlier showing leaves isCollected true and the alpha at 0; without this reset a screen
    // shown again would be invisible and ignore Continue.
    isCollected = false;
    if (auto* group = GetGameObject()->GetComponent<engine::CanvasGroup>()) group->SetAlpha(1);
}

void MultiplierIntroScreen::OnContinueClick() {
    // The transparent screen is still there during the flight, and a second tap would start a
    // second flight and open the pop-up twice.
    if (isCollected) return;
    isCollected = true;
    // The screen fades at once and hides once the icon has landed, so that
    // the flight keeps its start.
    if (auto* group = GetGameObject()->GetComponent<engine::CanvasGroup>()) group->SetAlpha(0);
    _flight.Fly(ChildComponent<engine::RectTransform>(*this, "Collect"), RewardTargetType::X2Button,
                [self = engine::Tracked<MultiplierIntroScreen>(this)] {
                    if (MultiplierIntroScreen* screen = self.Get()) screen->OnCollectHit();
                });
}

void MultiplierIntroScreen::OnCollectHit() {
    if (X2MultiplierButton* button = Button()) button->PlayAppearAnimation();
    // The wait gives the button's appearance time to be seen before the pop-up opens.
    engine::DelayedCalls::Add(awaitAfterCollectHit, engine::WeakCall(this, &MultiplierIntroScreen::OpenPopUp));
}

void MultiplierIntroScreen::OpenPopUp() {
    if (X2MultiplierButton* button = Button()) button->OnCollectEnd();
    // Taken out before HideScreen, so that hiding this screen cannot send the flow on while the
    // pop-up is still to come. The explicit null is needed because a moved-from std::function has
    // no guaranteed state.
    auto complete = std::move(OnComplete);
    OnComplete = nullptr;
    HideScreen();
    ScreenManager::ShowScreen(ScreenType::MultiplierPopUp,
                              std::make_shared<MultiplierPopUpParameters>(ScreenOpenType::Flow, std::move(complete)));
}

}  // namespace quorlin
