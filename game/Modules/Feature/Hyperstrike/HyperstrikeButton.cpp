/*
 * Shows the streak held by HyperstrikeHelper and replays the latest counted win on request. Awake
 * binds the click and the start event, then PrepareVisual draws the resting state, which after a
 * win can be one step behind the stored streak. PlayProgressAnimation later fills the bar up to
 * the stored streak and raises the completion event. At the win that reaches the target,
 * ShowActivated makes the last change, after the activation screen has closed.
 */
#include "game/Modules/Feature/Hyperstrike/HyperstrikeButton.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Object.h"
#include "engine/TemplateFields.h"
#include "engine/Text.h"
#include "engine/Transform.h"
#include "engine/Tween.h"
#include "engine/TweenShortcuts.h"
#include "game/Game/ChildComponent.h"
#include "game/Modules/Art/CurvedCollect/CurvedCollectExtensions.h"
#include "game/Modules/Audio/AudioManager.h"
#include "game/Modules/Feature/Hyperstrike/HyperstrikeHelper.h"
#include "game/Modules/UI/NuboButton.h"
#include "game/Modules/UI/OnCompleteScreenParameters.h"
#include "game/Modules/UI/ScreenManager.h"
#include "game/Modules/Utility/Level/LevelHelper.h"
#include "game/Modules/Utility/SceneHandler/SceneHandler.h"
#include "game/Modules/Utility/SceneHandler/SceneLoadParametersKeys.h"

namespace quorlin {
namespace {
constexpr const char* kContext = "HyperstrikeButton";

std::string Progress(int streak, int target) { return fmt::format("{0}/{1}", streak, target); }
}  // namespace

void HyperstrikeButton::Deserialize(const nlohmann::json& data) {
    Component::Deserialize(data);
    using F = engine::TemplateFields;
    _progressBarMaxFill = F::Float(data, "_progressBarMaxFill", _progressBarMaxFill, kContext);
    _progressAnimationSFXDelay = F::Float(data, "_progressAnimationSFXDelay", _progressAnimationSFXDelay, kContext);
    _progressAnimationTime = F::Float(data, "_progressAnimationTime", _progressAnimationTime, kContext);
    _progressAnimationDelay = F::Float(data, "_progressAnimationDelay", _progressAnimationDelay, kContext);
    _progressAnimationCurve =
        CurvedCollectExtensions::ReadCurve(data, "_progressAnimationCurve", _progressAnimationCurve, kContext);
}

void HyperstrikeButton::Serialize(nlohmann::json& out) const {
    Component::Serialize(out);
    out["_progressBarMaxFill"] = _progressBarMaxFill;
    out["_progressAnimationSFXDelay"] = _progressAnimationSFXDelay;
    out["_progressAnimationTime"] = _progressAnimationTime;
    out["_progressAnimationDelay"] = _progressAnimationDelay;
}

void HyperstrikeButton::Awake() {
    if (!HyperstrikeHelper::IsEnabled()) {
        // Switched off, the button removes itself before it binds or subscribes to anything, so no
        // event can reach it later.
        engine::GameObject::Destroy(GetGameObject());
        return;
    }
    if (auto* button = GetComponent<NuboButton>())
        button->AddListener(engine::WeakCall(this, &HyperstrikeButton::OnClick));
    _animationStart = HyperstrikeHelper::OnProgressAnimationStart().Subscribe(
        engine::WeakCall(this, &HyperstrikeButton::PlayProgressAnimation));
    PrepareVisual();
}

void HyperstrikeButton::OnDestroy() {
    _animationStart.Reset();
    _activationClosed.Reset();
    // The sound call and the fill are both tagged with this object as their target, which is how
    // they are found and ended here.
    engine::Tweens::Kill(this);
}

void HyperstrikeButton::OnClick() {
    // The parameters carry no completion, because no menu step waits for a screen opened by a
    // click.
    ScreenManager::ShowScreen(ScreenType::HyperstrikeScreen, std::make_shared<OnCompleteScreenParameters>(), "",
                              "hyperstrike_button");
}

void HyperstrikeButton::SetText(const std::string& text) {
    if (auto* label = ChildComponent<engine::Text>(*this, "BottomInfo/ProgressText")) label->SetText(text);
}

void HyperstrikeButton::SetProgress(float fill, const std::string& text) {
    if (auto* bar = ChildComponent<engine::Image>(*this, "BottomInfo/ProgressBar")) bar->SetFillAmount(fill);
    SetText(text);
}

void HyperstrikeButton::ShowActiveParticles(bool shown) {
    engine::Transform* parent = GetTransform()->Find("ActiveParticles");
    if (!parent) return;
    // The children are switched one by one and the parent is left as it is, so the parent itself
    // has to be active for them to be seen.
    for (size_t i = 0; i < parent->ChildCount(); ++i) parent->GetChild(i)->GetGameObject()->SetActive(shown);
}

// The bar is left alone: the animation has already filled it to its maximum by the time the
// activation screen closes.
void HyperstrikeButton::ShowActivated() {
    SetText(ActiveText);
    ShowActiveParticles(true);
}

// Particles go off first, so each branch below only has to turn them on. A locked button shows an
// empty bar and hides its info.
void HyperstrikeButton::PrepareVisual() {
    const bool open = HyperstrikeHelper::IsOpen();
    if (engine::Transform* info = GetTransform()->Find("BottomInfo")) info->GetGameObject()->SetActive(open);
    ShowActiveParticles(false);
    if (!open) {
        if (auto* bar = ChildComponent<engine::Image>(*this, "BottomInfo/ProgressBar")) bar->SetFillAmount(0);
        return;
    }
    const int s = HyperstrikeHelper::CurrentStreak();
    const int t = HyperstrikeHelper::TargetStreak();
    const float f = _progressBarMaxFill;
    const bool afterWin = SceneHandler::GetSceneLoadParameter<bool>(SceneLoadParametersKeys::AfterWin, false);
    // While the level index equals the open level, the stored streak is drawn as it stands, with
    // no win taken back.
    if (afterWin && LevelHelper::GetLevelIndex() != HyperstrikeHelper::OpenLevel()) {
        // Above the target the activation is older than this win, so there is no progress left to
        // replay.
        if (s > t) {
            SetProgress(f, ActiveText);
            ShowActiveParticles(true);
        } else {
            // The state before the win; the flow's animation brings the new
            // one. A win that did not count leaves nothing to take back.
            const int before = std::max(s - 1, 0);
            // With a target of 5 and a streak of 3 this draws "2/5" and two fifths of the maximum
            // fill. A streak of 5 draws "4/5", so the button does not look active before the
            // animation. The target is at least 1, so the division never meets zero.
            SetProgress(f * static_cast<float>(before) / static_cast<float>(t), Progress(before, t));
        }
    } else {
        const bool active = HyperstrikeHelper::IsHyperstrikeActive();
        ShowActiveParticles(active);
        if (active)
            SetProgress(f, ActiveText);
        else
            SetProgress(f * static_cast<float>(s) / static_cast<float>(t), Progress(s, t));
    }
    // Only at the exact target does an activation screen follow, and "Active" has to wait until it
    // has closed.
    if (afterWin && s == t)
        _activationClosed = HyperstrikeHelper::OnActivationScreenClosed().Subscribe(
            engine::WeakCall(this, &HyperstrikeButton::ShowActivated));
}

void HyperstrikeButton::PlayProgressAnimation() {
    // Both numbers are read once and captured below, so the final text matches the fill even if
    // the stored streak changes during the animation.
    const int s = HyperstrikeHelper::CurrentStreak();
    const int t = HyperstrikeHelper::TargetStreak();
    engine::Tweens::DelayedCall(_progressAnimationSFXDelay, [] {
        AudioManager::PlayAudio(AudioType::HyperchargeAddProgress);
    }).SetTarget(this);
    // The order matters: text and particles are updated before the event is raised, since the menu
    // step may open the activation screen in answer to it. At 5 of 5 the text reads "5/5" here and
    // turns to "Active" only in ShowActivated.
    auto done = engine::WeakCall(this, [s, t](HyperstrikeButton& self) {
        self.SetText(Progress(s, t));
        if (HyperstrikeHelper::IsHyperstrikeActive()) self.ShowActiveParticles(true);
        HyperstrikeHelper::RaiseProgressAnimationComplete();
    });
    // With the default timings the fill starts after 0.3 seconds and ends at 1.2. The fallback
    // below waits for the same sum, so the step hears the end at the same moment with or without a
    // bar.
    if (auto* bar = ChildComponent<engine::Image>(*this, "BottomInfo/ProgressBar"))
        engine::Tweens::FillAmount(bar, _progressBarMaxFill * static_cast<float>(s) / static_cast<float>(t),
                                   _progressAnimationTime)
            .SetDelay(_progressAnimationDelay)
            .SetEase(_progressAnimationCurve)
            .SetTarget(this)
            .OnComplete(done);
    else
        // Without a bar the text still changes, and the flow still hears the end.
        engine::Tweens::DelayedCall(_progressAnimationDelay + _progressAnimationTime, done).SetTarget(this);
    if (auto* animator = GetComponent<engine::Animator>()) animator->Play(ProgressAnimationState);
}

}  // namespace quorlin
