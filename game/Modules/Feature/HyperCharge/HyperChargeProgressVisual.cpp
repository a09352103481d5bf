/*
 * Draws the charge as a fill, a text and a few groups of objects switched on or off. A Prepare
 * call sets the look at once; after a counted win it shows the charge before that win, and
 * PlayProgressAnimation then moves from the fill on screen to the stored count. At win 12 the
 * active look waits for the activation screen's closed event. Children are looked up when used and
 * a missing one is skipped, so an object may carry only some of them. The tweens have the
 * component as their target and are killed when it is destroyed.
 */
#include "game/Modules/Feature/HyperCharge/HyperChargeProgressVisual.h"

#include <algorithm>
#include <memory>

#include <fmt/format.h>

#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Object.h"
#include "engine/TemplateFields.h"
#include "engine/Text.h"
#include "engine/Transform.h"
#include "engine/Tween.h"
#include "game/Modules/Audio/AudioManager.h"
#include "game/Modules/Feature/HyperCharge/HyperChargeHelper.h"
#include "game/Modules/Utility/Level/LevelHelper.h"
#include "game/Modules/Utils/DateTimeUtils.h"

namespace quorlin {
namespace {
constexpr const char* kContext = "HyperChargeProgressVisual";
constexpr const char* kActiveText = "Active";
}  // namespace

void HyperChargeProgressVisual::Deserialize(const nlohmann::json& data) {
    Component::Deserialize(data);
    using F = engine::TemplateFields;
    progressAnimationDuration = F::Float(data, "progressAnimationDuration", progressAnimationDuration, kContext);
    progressAnimationDelay = F::Float(data, "progressAnimationDelay", progressAnimationDelay, kContext);
    progressAnimationSFXDelay = F::Float(data, "progressAnimationSFXDelay", progressAnimationSFXDelay, kContext);
    if (const auto it = data.find("progressAnimationCurve"); it != data.end()) {
        // The raw JSON is kept beside the parsed curve so Serialize can write back what was read.
        _curve = *it;
        progressAnimationCurve = engine::AnimationCurve::FromJson(*it);
    }
    // The fill that stands for a full charge; smaller charges are scaled to it.
    progressImageDeathEndValue = F::Float(data, "progressImageDeathEndValue", progressImageDeathEndValue, kContext);
    prepareOnStart = F::Bool(data, "prepareOnStart", prepareOnStart, kContext);
    progressText.SetPath(F::String(data, "progressText", "", kContext));
    progressImage.SetPath(F::String(data, "progressImage", "", kContext));
    animator.SetPath(F::String(data, "animator", "", kContext));
    progressImageActive.SetPath(F::String(data, "progressImageActive", "", kContext));
    deactiveObject.SetPath(F::String(data, "deactiveObject", "", kContext));
    progressObject.SetPath(F::String(data, "progressObject", "", kContext));
    activeObject.SetPath(F::String(data, "activeObject", "", kContext));
    infoPanelParent.SetPath(F::String(data, "infoPanelParent", "", kContext));
}

void HyperChargeProgressVisual::Serialize(nlohmann::json& out) const {
    Component::Serialize(out);
    out["progressAnimationDuration"] = progressAnimationDuration;
    out["progressAnimationDelay"] = progressAnimationDelay;
    out["progressAnimationSFXDelay"] = progressAnimationSFXDelay;
    if (!_curve.is_null()) out["progressAnimationCurve"] = _curve;
    out["progressImageDeathEndValue"] = progressImageDeathEndValue;
    out["prepareOnStart"] = prepareOnStart;
    out["progressText"] = progressText.Path();
    out["progressImage"] = progressImage.Path();
    out["animator"] = animator.Path();
    out["progressImageActive"] = progressImageActive.Path();
    out["deactiveObject"] = deactiveObject.Path();
    out["progressObject"] = progressObject.Path();
    out["activeObject"] = activeObject.Path();
    out["infoPanelParent"] = infoPanelParent.Path();
}

void HyperChargeProgressVisual::Start() {
    if (prepareOnStart) PrepareForWarning();
}

void HyperChargeProgressVisual::OnDestroy() {
    _activationClosed.Reset();
    _timeUpdated.Reset();
    engine::Tweens::Kill(this);
}

void HyperChargeProgressVisual::SetShown(engine::ChildRef<engine::Transform>& ref, bool shown) {
    if (engine::Transform* t = ref.Get(*this)) t->GetGameObject()->SetActive(shown);
}

void HyperChargeProgressVisual::SetFill(float amount) {
    if (engine::Image* image = progressImage.Get(*this)) image->SetFillAmount(amount);
}

void HyperChargeProgressVisual::SetText(const std::string& text) {
    if (engine::Text* t = progressText.Get(*this)) t->SetText(text);
}

void HyperChargeProgressVisual::ShowCharge(int wins) {
    // A charge below 0 (a win that did not count) shows as empty.
    const int n = std::clamp(wins, 0, HyperChargeHelper::MAX_WIN_COUNT);
    // With an end value of 0.8, 3 of 12 wins fill 0.8 * 3 / 12 = 0.2. The multiplication by a
    // float comes first, so the division is not an integer one.
    SetFill(progressImageDeathEndValue * static_cast<float>(n) / HyperChargeHelper::MAX_WIN_COUNT);
    SetText(fmt::format("{0}/{1}", n, HyperChargeHelper::MAX_WIN_COUNT));
}

// Leaves the fill alone; callers that need a full bar set it first.
void HyperChargeProgressVisual::ShowActive() {
    SetText(kActiveText);
    SetShown(progressObject, true);
    SetShown(activeObject, true);
    SetShown(progressImageActive, true);
}

void HyperChargeProgressVisual::PrepareForButton(bool isAfterWin) {
    // The groups are set before any branch, so a second call does not inherit the look of the
    // first.
    SetShown(infoPanelParent, HyperChargeHelper::IsOpen());
    SetShown(deactiveObject, true);
    SetShown(progressObject, false);
    SetShown(activeObject, false);
    SetShown(progressImageActive, false);
    // At the open level itself nothing has been counted yet: only the
    // deactivated look, whatever is stored.
    if (LevelHelper::GetLevelIndex() <= HyperChargeHelper::OpenLevel()) {
        ShowCharge(0);
        return;
    }
    // The raw count is needed below: the capped one cannot tell win 12, which still animates, from
    // win 13, which does not.
    const int count = HyperChargeHelper::CumulativeWinCount();
    if (isAfterWin) {
        // Win 1 shows 0/12 and win 12 shows 11/12, both still to be animated.
        if (count <= HyperChargeHelper::MAX_WIN_COUNT) {
            // The charge before the win; the flow's animation brings the new one.
            ShowCharge(HyperChargeHelper::WinCount() - 1);
            SetShown(progressObject, true);
        } else {
            // From win 13 on the charge was full before the win, so there is no step to play.
            SetFill(progressImageDeathEndValue);
            ShowActive();
        }
        // Win 12 alone: the bar fills first, and the active look comes when the activation screen
        // has closed.
        if (count == HyperChargeHelper::MAX_WIN_COUNT)
            _activationClosed = HyperChargeHelper::OnActivationScreenClosed().Subscribe(
                engine::WeakCall(this, &HyperChargeProgressVisual::OnActivationScreenClosed));
        return;
    }
    // With no win to animate, 12 and above go straight to the active look.
    if (count > HyperChargeHelper::MAX_WIN_COUNT - 1) {
        SetFill(progressImageDeathEndValue);
        ShowActive();
        return;
    }
    ShowCharge(HyperChargeHelper::WinCount());
    SetShown(progressObject, true);
}

void HyperChargeProgressVisual::PrepareForWarning() {
    // Reads no count, so it shows a full charge whatever is stored.
    SetFill(progressImageDeathEndValue);
    ShowActive();
}

void HyperChargeProgressVisual::OnActivationScreenClosed() { ShowActive(); }

void HyperChargeProgressVisual::PlayProgressAnimation(std::function<void()> onComplete) {
    engine::Tweens::DelayedCall(progressAnimationSFXDelay, [] {
        AudioManager::PlayAudio(AudioType::HyperchargeAddProgress);
    }).SetTarget(this);
    // Starts from the fill on screen, so it joins what PrepareForButton drew: for win 5 with an
    // end value of 0.6, it runs from 0.2 to 0.25.
    const float from = ShownFill();
    const float to = progressImageDeathEndValue * static_cast<float>(HyperChargeHelper::WinCount()) /
                     HyperChargeHelper::MAX_WIN_COUNT;
    engine::Tween fill = engine::Tweens::Virtual(from, to, progressAnimationDuration,
                                                 engine::WeakCall(this, &HyperChargeProgressVisual::SetFill));
    fill.SetDelay(progressAnimationDelay).SetTarget(this);
    if (progressAnimationCurve.Length() > 0) fill.SetEase(progressAnimationCurve);
    fill.OnComplete(engine::WeakCall(this, [onComplete](HyperChargeProgressVisual& self) {
        // The text changes, say from 4/12 to 5/12, only when the bar has arrived. The caller is
        // told last, so it finds the finished look.
        self.SetText(fmt::format("{0}/{1}", HyperChargeHelper::WinCount(), HyperChargeHelper::MAX_WIN_COUNT));
        if (onComplete) onComplete();
    }));
    if (engine::Animator* a = animator.Get(*this)) a->Play(ProgressAnimationState);
}

void HyperChargeProgressVisual::PlayLoseAnimation() {
    AudioManager::PlayAudio(AudioType::HyperchargeLose);
    SetShown(progressImageActive, false);
    engine::Tween fill = engine::Tweens::Virtual(ShownFill(), 0.0f, progressAnimationDuration,
                                                 engine::WeakCall(this, &HyperChargeProgressVisual::SetFill));
    fill.SetDelay(progressAnimationDelay).SetTarget(this);
    if (progressAnimationCurve.Length() > 0) fill.SetEase(progressAnimationCurve);
    fill.OnComplete(engine::WeakCall(this, [](HyperChargeProgressVisual& self) {
        // A fixed 0, not WinCount: the expiry event is sent before the count is reset.
        self.SetText(fmt::format("{0}/{1}", 0, HyperChargeHelper::MAX_WIN_COUNT));
        self.SetShown(self.progressObject, true);
        // The active group stays while the bar drains and is hidden only at the end.
        self.SetShown(self.activeObject, false);
    }));
}

void HyperChargeProgressVisual::OnEventTimeUpdated(int seconds) {
    // Expiry is told as 0; above that the remaining time takes the place of the count in the text.
    if (seconds <= 0) {
        PlayLoseAnimation();
        return;
    }
    SetText(DateTimeUtils::GetSecondsString(seconds));
}

std::string HyperChargeProgressVisual::ShownText() const {
    const engine::Text* t = progressText.Get(*this);
    return t ? t->GetText() : std::string();
}

float HyperChargeProgressVisual::ShownFill() const {
    const engine::Image* image = progressImage.Get(*this);
    // A missing image reads as 0, so an animation then starts from an empty value.
    return image ? image->GetFillAmount() : 0.0f;
}

}  // namespace quorlin
