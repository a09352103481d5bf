/*
 * Fills the screen from the open, active and streak state that HyperstrikeHelper holds.
 * PrepareOnce binds the buttons and places the dividers, and Prepare refreshes the lock panel, the
 * bar and the info text. The three closing buttons share Close, which completes the caller's step
 * before it hides the screen.
 */
#include "game/Modules/Feature/Hyperstrike/HyperstrikeScreen.h"

#include <fmt/format.h>

#include "engine/Object.h"
#include "engine/RectTransform.h"
#include "engine/Slider.h"
#include "game/League/UI/TournamentUiParts.h"
#include "game/Modules/Feature/Hyperstrike/HyperstrikeHelper.h"
#include "game/Modules/UI/NuboButton.h"
#include "game/Modules/UI/ScreenManager.h"

namespace quorlin {
namespace {
using namespace tournament_ui;
}

void HyperstrikeScreen::PrepareOnce() {
    BindButton<NuboButton>(*this, "ContinueButton", engine::WeakCall(this, &HyperstrikeScreen::Close));
    BindButton<NuboButton>(*this, "ExitButton", engine::WeakCall(this, &HyperstrikeScreen::Close));
    BindButton<NuboButton>(*this, "LockPanel/BackButton", engine::WeakCall(this, &HyperstrikeScreen::Close));
    BindButton<NuboButton>(*this, "TooltipButton",
                           [] { ScreenManager::ShowScreen(ScreenType::HyperstrikeTooltipScreen, "", "hyperstrike"); });
    // target - 1 dividers split the bar into the target's parts.
    const int target = HyperstrikeHelper::TargetStreak();
    if (engine::Transform* dividers = GetTransform()->Find("ProgressBarDividers"))
        for (size_t i = 0; i < dividers->ChildCount(); ++i) {
            engine::GameObject* divider = dividers->GetChild(i)->GetGameObject();
            // With a target of 5, children 0 to 3 show and the rest are hidden, so the template
            // can hold spare dividers for larger targets.
            const bool shown = static_cast<int>(i) < target - 1;
            divider->SetActive(shown);
            if (auto* rect = divider->GetComponent<engine::RectTransform>(); rect && shown) {
                // Only the x anchors move, so a divider keeps its vertical anchors. For a target
                // of 5 they land at 0.2, 0.4, 0.6 and 0.8 of the parent's width.
                const float x = static_cast<float>(i + 1) / static_cast<float>(target);
                rect->SetAnchorMin({x, rect->GetAnchorMin().y});
                rect->SetAnchorMax({x, rect->GetAnchorMax().y});
            }
        }
}

void HyperstrikeScreen::Prepare(const std::shared_ptr<BaseScreenParameters>& parameters) {
    OnCompleteScreen::Prepare(parameters);
    const bool open = HyperstrikeHelper::IsOpen();
    const bool active = HyperstrikeHelper::IsHyperstrikeActive();
    const int target = HyperstrikeHelper::TargetStreak();
    Show(*this, "LockPanel", !open);
    SetLabel(*this, "LockPanel/Text", fmt::format(fmt::runtime(LockText), HyperstrikeHelper::OpenLevel()));
    // The bar takes a fraction: 2 wins of 5 give 0.4. Without the float casts the integer division
    // would give 0 until the target is reached.
    if (auto* slider = Find<engine::Slider>(*this, "ProgressSlider"))
        slider->SetValueWithoutNotify(static_cast<float>(HyperstrikeHelper::CurrentStreak()) /
                                      static_cast<float>(target));
    Show(*this, "ActivationInfo", !active);
    SetLabel(*this, "InfoText",
             active ? std::string(ActiveInfoText) : fmt::format(fmt::runtime(InactiveInfoText), target));
}

void HyperstrikeScreen::Close() {
    // A tap that comes while the screen is not active is dropped here, before it can complete the
    // step again.
    if (!isScreenActive) return;
    TriggerOnComplete();
    HideScreen();
}

}  // namespace quorlin
