/*
 * Shows the stored win streak as a slider over the stages and passes its factor to the multiplier
 * gauge. Awake works out the start and end stage and draws the start; without a win to show, it
 * also gives the gauge its factor. After a win that is left to PlayProgressAnimation, which fills
 * from start to end and then sends the badge flying. The completion callback travels with the
 * badge, and runs directly if there is no badge.
 */
#include "game/Modules/Feature/WinStreakMultiplier/WinStreakMultiplierBar.h"

#include <algorithm>
#include <memory>
#include <string>

#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Slider.h"
#include "engine/Statics.h"
#include "engine/TemplateFields.h"
#include "engine/Text.h"
#include "engine/Tween.h"
#include "engine/TweenShortcuts.h"
#include "game/Game/ChildComponent.h"
#include "game/Modules/Feature/Multiplier/MultiplierManager.h"
#include "game/Modules/Feature/WinStreakMultiplier/WinStreakMultiplierBadge.h"
#include "game/Modules/Feature/WinStreakMultiplier/WinStreakMultiplierManager.h"
#include "game/Modules/Utility/Level/LevelHelper.h"
#include "game/Modules/Utility/SceneHandler/SceneHandler.h"
#include "game/Modules/Utility/SceneHandler/SceneLoadParametersKeys.h"
#include "game/Modules/Utils/NumberFormat.h"

namespace quorlin {
namespace {
constexpr const char* kContext = "WinStreakMultiplierBar";
struct State {
    engine::Tracked<WinStreakMultiplierBar> current;
};
State& S() { return engine::StaticState<State>::Get(); }
}  // namespace

// Goes through a tracked reference, so callers must check for null and should not keep the pointer
// across frames.
WinStreakMultiplierBar* WinStreakMultiplierBar::Current() { return S().current.Get(); }

void WinStreakMultiplierBar::Deserialize(const nlohmann::json& data) {
    Component::Deserialize(data);
    using F = engine::TemplateFields;
    fillAnimationDuration = F::Float(data, "fillAnimationDuration", fillAnimationDuration, kContext);
    forFailScreen = F::Bool(data, "forFailScreen", forFailScreen, kContext);
}

void WinStreakMultiplierBar::Serialize(nlohmann::json& out) const {
    Component::Serialize(out);
    out["fillAnimationDuration"] = fillAnimationDuration;
    out["forFailScreen"] = forFailScreen;
}

WinStreakMultiplierBadge* WinStreakMultiplierBar::Badge() const {
    return ChildComponent<WinStreakMultiplierBadge>(*this, "Badge");
}

void WinStreakMultiplierBar::Awake() {
    if (!WinStreakMultiplierManager::IsOpen()) {
        GetGameObject()->SetActive(false);
        return;
    }
    // Set only past the feature check above; OnDestroy uses it to decide whether there are tweens
    // to kill.
    _open = true;
    // A bar on the fail screen must not replace the menu's bar, which the flow step looks up
    // through Current.
    if (!forFailScreen) S().current = engine::Tracked<WinStreakMultiplierBar>(this);
    const int count = WinStreakMultiplierManager::GetWinStreak();
    _isAfterWin = !forFailScreen && SceneHandler::GetSceneLoadParameter<bool>(SceneLoadParametersKeys::AfterWin, false);
    _maxStreak = kMaxStreak;
    // The stored count keeps growing past the last stage. A count of 8 is drawn as stage 7 with
    // nothing to fill, while a count of exactly 7 after a win still fills from 6.
    _isMaxStreakPassed = count > kMaxStreak;
    _endStreak = std::min(kMaxStreak, count);
    // The first win at the open level fills from stage 0 as well; only a
    // streak past the last stage has nothing left to fill.
    const bool fills =
        !_isMaxStreakPassed && _isAfterWin && LevelHelper::GetLevelIndex() != WinStreakMultiplierManager::OpenLevel();
    // After a win with a count of 3 the bar starts at stage 2, so the slider stands at 2/7 and the
    // badge reads the factor 1.2 until the fill takes it to 1.3.
    _startStreak = fills ? _endStreak - 1 : _endStreak;
    // Without this a win with no streak would start at stage -1. Clearing _isAfterWin also makes
    // the gauge take its factor below and the flow step skip the animation.
    if (_endStreak == 0) {
        _startStreak = 0;
        _isAfterWin = false;
    }
    // Set without notifying, since this is the initial state and not a change that listeners
    // should react to.
    if (auto* slider = ChildComponent<engine::Slider>(*this, "Slider"))
        slider->SetValueWithoutNotify(static_cast<float>(_startStreak) / kMaxStreak);
    for (int i = 0; i <= kMaxStreak; ++i) {
        const std::string path = "Stages/" + std::to_string(i);
        if (auto* text = ChildComponent<engine::Text>(*this, path.c_str()))
            text->SetText("x" + FormatOptionalDigits(WinStreakMultiplierManager::GetMultiplierAmount(i), 1));
    }
    if (WinStreakMultiplierBadge* badge = Badge()) {
        badge->GetGameObject()->SetActive(_endStreak != 0);
        badge->UpdateMultiplierAmount(WinStreakMultiplierManager::GetMultiplierAmount(_startStreak));
    }
    // Without a fill to show the gauge takes the factor now; after a win
    // the badge brings it.
    if (!_isAfterWin || _endStreak == 0)
        MultiplierManager::UpdateDividerOnStart(WinStreakMultiplierManager::GetCurrentMultiplierAmount());
}

void WinStreakMultiplierBar::PlayProgressAnimation(std::function<void()> onComplete) {
    WinStreakMultiplierBadge* badge = Badge();
    if (!badge) {
        // With no badge to carry the factor, the gauge is updated directly and the fill is
        // skipped.
        MultiplierManager::UpdateDividerOnStart(WinStreakMultiplierManager::GetCurrentMultiplierAmount());
        if (onComplete) onComplete();
        return;
    }
    // Leaves the callback with the badge for the length of the fill, so that it still runs if the
    // badge is destroyed meanwhile. The fly call at the end stores the same callback again in its
    // place.
    badge->PlayFillAnimation(onComplete);
    const float startFactor = WinStreakMultiplierManager::GetMultiplierAmount(_startStreak);
    const float endFactor = WinStreakMultiplierManager::GetMultiplierAmount(_endStreak);
    engine::Tracked<WinStreakMultiplierBadge> trackedBadge(badge);
    auto fillEnd = engine::WeakCall(this, [trackedBadge, endFactor, onComplete](WinStreakMultiplierBar& self) {
        if (WinStreakMultiplierBadge* b = trackedBadge.Get()) b->UpdateMultiplierAmount(endFactor);
        // The end of the fill sends the badge to the gauge.
        self.PlayBadgeFlyAnimation(onComplete);
    });
    auto* slider = ChildComponent<engine::Slider>(*this, "Slider");
    const float target = static_cast<float>(_endStreak) / kMaxStreak;
    // The tween runs over the factor, not the slider, so the number on the badge and the bar move
    // in step. The slider position is derived from how far the factor has come.
    engine::Tweens::Virtual(startFactor, endFactor, fillAnimationDuration,
                            [trackedBadge, sliderRef = engine::Tracked<engine::Slider>(slider), target,
                             from = slider ? slider->GetValue() : 0.0f, startFactor, endFactor](float factor) {
                                if (WinStreakMultiplierBadge* b = trackedBadge.Get())
                                    if (auto* text = ChildComponent<engine::Text>(*b, "Text"))
                                        text->SetText("x" + FormatOptionalDigits(factor, 1));
                                if (engine::Slider* s = sliderRef.Get()) {
                                    const float span = endFactor - startFactor;
                                    // From 1.2 to 1.3, a factor of 1.25 gives t = 0.5, so the
                                    // slider stands halfway between 2/7 and 3/7. When the streak
                                    // is past the last stage both factors are 3.0; the span is 0
                                    // and t = 1 avoids dividing by it.
                                    const float t = span != 0 ? (factor - startFactor) / span : 1.0f;
                                    s->SetValue(from + (target - from) * t);
                                }
                            })
        .SetTarget(this)
        .OnComplete(fillEnd);
}

void WinStreakMultiplierBar::PlayBadgeFlyAnimation(std::function<void()> onComplete) {
    if (WinStreakMultiplierBadge* badge = Badge())
        badge->PlayBadgeFlyAnimationAfterPass(std::move(onComplete));
    else if (onComplete)
        onComplete();
}

void WinStreakMultiplierBar::OnDestroy() {
    // Stops the fill from running on after the bar is gone; its tween has the bar as target.
    if (_open) engine::Tweens::Kill(this);
}

}  // namespace quorlin
