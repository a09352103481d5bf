/*
 * Starts the current slot's event the moment the screen is prepared, then draws the player's step
 * from the record that start leaves behind. Prepare fills the progress, the reward and the time;
 * after that Update only refreshes the time, once a second while the screen is active. Both
 * buttons share one handler, which passes the caller's completion on to the collection screen and
 * hides this one.
 */
#include "game/Modules/Feature/StarCollection/StarCollectionIntroScreen.h"

#include <memory>
#include <string>

#include "engine/Image.h"
#include "engine/Object.h"
#include "engine/Slider.h"
#include "engine/Text.h"
#include "game/Game/ChildComponent.h"
#include "game/Modules/Feature/StarCollection/StarCollectionBar.h"
#include "game/Modules/Feature/StarCollection/StarCollectionHelper.h"
#include "game/Modules/Feature/StarCollection/StarCollectionScreen.h"
#include "game/Modules/Feature/StarCollection/StarCollectionStepView.h"
#include "game/Modules/UI/ScreenButton.h"
#include "game/Modules/UI/ScreenManager.h"

namespace quorlin {
namespace {
using H = StarCollectionHelper;
}  // namespace

void StarCollectionIntroScreen::PrepareOnce() {
    WireScreenButton(*this, "Panel/ContinueButton",
                     engine::WeakCall(this, &StarCollectionIntroScreen::OnContinueClicked));
    WireScreenButton(*this, "Panel/ExitButton", engine::WeakCall(this, &StarCollectionIntroScreen::OnContinueClicked));
}

void StarCollectionIntroScreen::Prepare(const std::shared_ptr<BaseScreenParameters>& parameters) {
    OnCompleteScreen::Prepare(parameters);
    // The new event begins here.
    H::StartEvent();
    // Comes after StartEvent, so what the bar reads from the helper belongs to the new event.
    // There may be no bar, hence the null check.
    if (StarCollectionBar* bar = StarCollectionBar::Current()) bar->Prepare();
    const int step = H::GetStepDataIndex(false);
    StarCollectionStepView::ShowProgress(ChildComponent<engine::Text>(*this, "Panel/Target"),
                                         ChildComponent<engine::Slider>(*this, "Panel/Slider"), step, false);
    StarCollectionStepView::ShowReward(ChildComponent<engine::Image>(*this, "Panel/Reward/Image"),
                                       ChildComponent<engine::Text>(*this, "Panel/Reward/Amount"), step);
    // The timer restarts and the text is filled at once; otherwise the time would stay blank or
    // stale for the first second.
    _timer = {};
    TimerRoutine();
}

void StarCollectionIntroScreen::Update() {
    if (isScreenActive && _timer.Tick()) TimerRoutine();
}

void StarCollectionIntroScreen::TimerRoutine() {
    if (auto* t = ChildComponent<engine::Text>(*this, "Panel/Time")) t->SetText(H::GetRemainingTimeString());
}

void StarCollectionIntroScreen::OnContinueClicked() {
    if (!isScreenActive) return;
    // The collection screen takes the completion over.
    ScreenManager::ShowScreen(ScreenType::StarCollectionScreen,
                              std::make_shared<StarCollectionParameters>(std::move(OnComplete)));
    // A moved-from callback is left in an unspecified state, so it is cleared explicitly; from
    // here on only the collection screen's parameters hold the completion.
    OnComplete = nullptr;
    HideScreen();
}

}  // namespace quorlin
