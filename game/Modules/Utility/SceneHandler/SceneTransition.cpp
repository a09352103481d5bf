#include "game/Modules/Utility/SceneHandler/SceneTransition.h"

#include <utility>

#include "engine/AnimationEvents.h"
#include "engine/Animator.h"
#include "engine/CanvasGroup.h"
#include "engine/Log.h"
#include "engine/TweenShortcuts.h"

namespace quorlin {

void SceneTransition::Awake() {
    _group = GetComponent<engine::CanvasGroup>();
    animator = GetComponent<engine::Animator>();
    if (!animator) return;
    // The "Appear" state's exit plays the part of a state behaviour on it;
    // the clip's end event may report the same moment, and the first wins.
    _subscriptions.Add(animator->OnStateExit().Subscribe([this](const std::string& state) {
        if (state == "Appear") OnAppearExit();
    }));
    _subscriptions.Add(engine::AnimationEvents::Subscribe(GetGameObject(), "OnAppearExit",
                                                          [this](const engine::AnimationEvent&) { OnAppearExit(); }));
}

void SceneTransition::Appear(std::function<void()> complete) {
    if (_isActive) {
        if (complete) complete();
        return;
    }
    _isActive = true;
    // Without an "Appear" state nothing would ever end it, and the scene
    // switch waiting for it would hang.
    if (!animator || !animator->HasState("Appear")) {
        engine::Log::Error("SceneTransition has no \"Appear\" animation state; switching without the fade");
        if (complete) complete();
        return;
    }
    onComplete = std::move(complete);
    animator->Play("Appear");
    FadeTo(1, "Appear");
}

void SceneTransition::Disappear() {
    if (!_isActive) return;
    _isActive = false;
    if (animator && animator->HasState("Disappear")) animator->Play("Disappear");
    FadeTo(0, "Disappear");
}

void SceneTransition::FadeTo(float alpha, const char* clip) {
    if (!_group) return;
    engine::Tweens::Kill(_group);
    const float seconds = animator ? animator->GetClipLength(clip) : 0;
    if (seconds <= 0) {
        _group->SetAlpha(alpha);
        return;
    }
    // A switch may happen while the game stands still (time scale 0).
    engine::Tweens::Fade(_group, alpha, seconds).SetUpdate(true);
}

void SceneTransition::OnAppearExit() {
    auto complete = std::move(onComplete);
    onComplete = nullptr;
    if (complete) complete();
}

}  // namespace quorlin
