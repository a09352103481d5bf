/*
 * Takes the star prompt from tap to close. Prepare resets the look at each opening; a tap reports
 * the rating, lights the stars, waits, and then either hands the completion to RateUsManager or
 * shows the thank-you text. The delayed steps are tweens targeted at this screen, so
 * Tweens::Kill(this) cancels those still to come. The completion leaves either with the review or
 * through CloseScreen.
 */
#include "game/Modules/UI/RateUs/RateUsScreen.h"

#include <string>

#include <nlohmann/json.hpp>

#include "engine/CanvasGroup.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/TemplateFields.h"
#include "engine/Transform.h"
#include "engine/Tween.h"
#include "game/Game/ChildComponent.h"
#include "game/Modules/Analytics/AnalyticsEventTypes.h"
#include "game/Modules/Analytics/AnalyticsManager.h"
#include "game/Modules/UI/NuboButton.h"
#include "game/Modules/UI/RateUs/RateUsManager.h"
#include "game/Modules/UI/ScreenButton.h"

namespace quorlin {
namespace {
// Indexes count from 0 but the parts from 1: index 0 is Popup/Stars/Star1.
std::string StarPath(int index) { return "Popup/Stars/Star" + std::to_string(index + 1); }
}  // namespace

void RateUsScreen::PrepareOnce() {
    WireScreenButton(*this, "Popup/CancelButton", engine::WeakCall(this, &RateUsScreen::CancelButtonClick));
    for (int j = 0; j < StarCount; ++j)
        WireScreenButton(*this, StarPath(j).c_str(),
                         engine::WeakCall(this, [j](RateUsScreen& screen) { screen.ClickStar(j); }));
}

void RateUsScreen::Prepare(const std::shared_ptr<BaseScreenParameters>& parameters) {
    OnCompleteScreen::Prepare(parameters);
    // Each opening starts unrated, whatever the last one ended with.
    engine::Tweens::Kill(this);
    isOkForStoreReview = false;
    for (int j = 0; j < StarCount; ++j) {
        // Takes back what SetStarsStatus did: the stars accept taps again and are unlit.
        if (auto* star = ChildComponent<NuboButton>(*this, StarPath(j).c_str())) star->SetInteractable(true);
        if (auto* look = ChildComponent<engine::CanvasGroup>(*this, StarPath(j).c_str())) look->SetAlpha(0);
    }
    SetShown("Popup/Stars", true);
    SetShown("Popup/RateUsText", true);
    SetShown("Popup/AreYouEnjoyingText", true);
    SetShown("Popup/ThankYouText", false);
}

void RateUsScreen::ClickStar(int starIndex) {
    if (starIndex < 0 || starIndex >= StarCount) return;
    // Reported at the tap itself, so a cancel during the pause does not lose the rating.
    SendStoreReview(starIndex);
    engine::Tweens::NewSequence()
        .AppendCallback(engine::WeakCall(this, [starIndex](RateUsScreen& s) { s.SetStarsStatus(starIndex); }))
        .AppendInterval(kStarsShownSeconds)
        .AppendCallback(engine::WeakCall(this, &RateUsScreen::CheckForStoreReview))
        .SetTarget(this);
}

// Blocks all the stars so the rating cannot change during the pause, and lights them up to the
// tapped one. Index 3 lights four, leaves the fifth dark and allows the store review; index 2
// lights three and does not.
void RateUsScreen::SetStarsStatus(int starIndex) {
    for (int j = 0; j < StarCount; ++j) {
        if (auto* star = ChildComponent<NuboButton>(*this, StarPath(j).c_str())) star->SetInteractable(false);
        if (auto* look = ChildComponent<engine::CanvasGroup>(*this, StarPath(j).c_str()); look && j <= starIndex)
            look->SetAlpha(1);
    }
    isOkForStoreReview = starIndex > 2;
}

void RateUsScreen::CheckForStoreReview() {
    if (isOkForStoreReview) {
        // The flow goes on when the review has ended; the completion moves to it.
        std::function<void()> complete = std::move(OnComplete);
        // A moved-from std::function is in an unspecified state, so it is cleared explicitly.
        OnComplete = nullptr;
        HideScreen();
        if (RateUsManager* manager = RateUsManager::Instance())
            manager->RequestStoreReview(std::move(complete));
        else if (complete)
            complete();
        return;
    }
    SetShown("Popup/Stars", false);
    SetShown("Popup/RateUsText", false);
    SetShown("Popup/AreYouEnjoyingText", false);
    SetShown("Popup/ThankYouText", true);
    if (shouldHideAutomatically)
        engine::Tweens::DelayedCall(delayBeforeHide, engine::WeakCall(this, &RateUsScreen::CloseScreen), false)
            .SetTarget(this);
}

void RateUsScreen::CancelButtonClick() { CloseScreen(); }

// Kills the tweens first, so that after a cancel neither the star sequence nor the delayed close
// can fire and complete the screen again.
void RateUsScreen::CloseScreen() {
    engine::Tweens::Kill(this);
    HideScreen();
    TriggerOnComplete();
}

// This is an analytics event and does not contact the store; CheckForStoreReview is what leads
// there.
void RateUsScreen::SendStoreReview(int starIndex) {
    AnalyticsManager::SendEvent(AnalyticsEventTypes::StoreReview, {{"star", std::to_string(starIndex + 1)}});
}

// A missing part is logged and skipped, so the rest of the flow still runs.
void RateUsScreen::SetShown(const char* path, bool shown) {
    if (engine::Transform* t = GetTransform()->Find(path))
        t->GetGameObject()->SetActive(shown);
    else
        engine::Log::Error(GetName() + ": the part " + path + " is missing");
}

void RateUsScreen::Deserialize(const nlohmann::json& data) {
    shouldHideAutomatically =
        engine::TemplateFields::Bool(data, "shouldHideAutomatically", shouldHideAutomatically, "RateUsScreen");
    delayBeforeHide = engine::TemplateFields::Float(data, "delayBeforeHide", delayBeforeHide, "RateUsScreen");
}

void RateUsScreen::Serialize(nlohmann::json& out) const {
    out["shouldHideAutomatically"] = shouldHideAutomatically;
    out["delayBeforeHide"] = delayBeforeHide;
}

}  // namespace quorlin
