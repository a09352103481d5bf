/*
 * Draws the hypercharge information from HyperChargeHelper and passes every button on to one
 * closing path. PrepareOnce does the wiring and subscribes to the time event, while Prepare
 * redraws the parts from the current state and can run again without binding anything twice. After
 * that only the time event changes the screen, through the timer label.
 */
#include "game/Modules/Feature/HyperCharge/HyperChargeScreen.h"

#include <fmt/format.h>

#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Slider.h"
#include "engine/Text.h"
#include "engine/Transform.h"
#include "game/Game/ChildComponent.h"
#include "game/Modules/Feature/HyperCharge/HyperChargeHelper.h"
#include "game/Modules/UI/ScreenButton.h"
#include "game/Modules/Utils/DateTimeUtils.h"

namespace quorlin {
namespace {
// A path that finds nothing is skipped, so a layout may leave out a part.
void SetActive(const engine::Component& owner, const char* path, bool active) {
    if (engine::Transform* t = owner.GetTransform()->Find(path)) t->GetGameObject()->SetActive(active);
}
void SetText(const engine::Component& owner, const char* path, const std::string& text) {
    if (auto* t = ChildComponent<engine::Text>(owner, path)) t->SetText(text);
}
}  // namespace

void HyperChargeScreen::PrepareOnce() {
    WireScreenButton(*this, "ContinueButton", engine::WeakCall(this, &HyperChargeScreen::OnContinueClick));
    WireScreenButton(*this, "ExitButton", engine::WeakCall(this, &HyperChargeScreen::OnExitClick));
    WireScreenButton(*this, "LockPanel/BackButton", engine::WeakCall(this, &HyperChargeScreen::OnLockPanelBackClick));
    _timeUpdated = HyperChargeHelper::OnEventTimeUpdated().Subscribe(
        engine::WeakCall(this, &HyperChargeScreen::OnEventTimeUpdated));
}

void HyperChargeScreen::Prepare(const std::shared_ptr<BaseScreenParameters>& parameters) {
    OnCompleteScreen::Prepare(parameters);
    const bool open = HyperChargeHelper::IsOpen();
    const bool active = HyperChargeHelper::IsHyperChargeActive();
    SetActive(*this, "LockPanel", !open);
    if (!open) SetText(*this, "LockPanel/Text", fmt::format(fmt::runtime(LockText), HyperChargeHelper::OpenLevel()));
    // The slider takes a share from 0 to 1: with 9 wins out of 12 it stands at 0.75. The cast
    // keeps the division from being cut down to a whole number.
    if (auto* slider = ChildComponent<engine::Slider>(*this, "Slider"))
        slider->SetValueWithoutNotify(static_cast<float>(HyperChargeHelper::WinCount()) /
                                      HyperChargeHelper::MAX_WIN_COUNT);
    SetActive(*this, "ActivationInfo", !active);
    SetText(*this, "InfoText", active ? ActiveText : ChargeText);
    // The timer stays hidden until a time event arrives with seconds left.
    SetActive(*this, "Timer", false);
}

// Shared by all three buttons: the caller's step is completed first, then the screen is hidden.
void HyperChargeScreen::Complete() {
    TriggerOnComplete();
    HideScreen();
}

void HyperChargeScreen::OnContinueClick() { Complete(); }
void HyperChargeScreen::OnExitClick() { Complete(); }
// Only the button opens the screen below the open level, with no step
// waiting; should one ever wait, it is not left waiting.
void HyperChargeScreen::OnLockPanelBackClick() { Complete(); }

void HyperChargeScreen::OnEventTimeUpdated(int seconds) {
    SetText(*this, "Timer", DateTimeUtils::GetSecondsString(seconds));
    // Zero or fewer seconds hides the label, so a finished countdown is not left on screen.
    SetActive(*this, "Timer", seconds > 0);
}

void HyperChargeScreen::OnDestroy() {
    _timeUpdated.Reset();
    OnCompleteScreen::OnDestroy();
}

}  // namespace quorlin
