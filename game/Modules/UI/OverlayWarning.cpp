/*
 * Shows a text by activating its object and restarting the clip, and hides it by deactivating the
 * object. The end arrives by the subscribed event or by Update seeing the clip stopped; both lead
 * to OnAnimationEnd.
 */
#include "game/Modules/UI/OverlayWarning.h"

#include "engine/Animation.h"
#include "engine/AnimationEvents.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Text.h"
#include "game/Game/ChildComponent.h"

namespace quorlin {

void OverlayWarning::Awake() {
    _warningText = ChildComponent<engine::Text>(*this, "WarningText");
    _animation = GetComponent<engine::Animation>();
    if (!_warningText || !_animation) engine::Log::Error("OverlayWarning: the label or the animation is missing");
    _endEvent = engine::AnimationEvents::Subscribe(GetGameObject(), "OnAnimationEnd",
                                                   [this](const engine::AnimationEvent&) { OnAnimationEnd(); });
}

const std::string& OverlayWarning::GetText() const {
    // Static, so the returned reference stays valid when there is no label.
    static const std::string empty;
    return _warningText ? _warningText->GetText() : empty;
}

void OverlayWarning::ShowTextWarning(const std::string& text) {
    // The last toast's end left the object inactive, so it is switched on before the clip plays.
    GetGameObject()->SetActive(true);
    if (_warningText) _warningText->SetText(text);
    PlayAnimation();
}

void OverlayWarning::PlayAnimation() {
    if (!_animation) return;
    // A toast during a running one starts the animation over.
    _animation->Stop();
    _animation->Rewind();
    _animating = _animation->Play();
}

void OverlayWarning::Update() {
    // OnAnimationEnd clears _animating, so one run is not ended here twice.
    if (_animating && _animation && !_animation->IsPlaying()) OnAnimationEnd();
}

void OverlayWarning::OnAnimationEnd() {
    _animating = false;
    GetGameObject()->SetActive(false);
}

}  // namespace quorlin
