/*
 * Ties the visibility of this object's children to one animator state. A posted warning sets the
 * text and plays that state, and every state the animator enters afterwards either shows the
 * children or, if it is a different one, hides them.
 */
#include "game/Game/WarningTooltip.h"

#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/Text.h"
#include "engine/Transform.h"
#include "game/Game/EventManager.h"
#include "game/Game/EventName.h"

namespace quorlin {
namespace {
constexpr const char* kShowState = "ShowWarningTooltip";
}

void WarningTooltip::Awake() {
    engine::Animator* animator = GetComponent<engine::Animator>();
    _animator = animator;
    // The clip would fade the tip in and out; here the state alone decides
    // whether it is seen.
    if (animator)
        _stateEntered =
            animator->OnStateEnter().Subscribe([this](const std::string& state) { ShowChildren(state == kShowState); });
    // The subscription reports only states entered from now on, so the current one is read once
    // here. Without an animator the children are hidden.
    ShowChildren(animator && animator->IsInState(kShowState));
}

void WarningTooltip::Start() {
    EventManager::AddListener(EventName::WarningTooltip, this, &WarningTooltip::OnWarning);
    _listening = true;
}

void WarningTooltip::OnDestroy() {
    // An object destroyed before Start ran has added no listener.
    if (_listening) EventManager::RemoveListener(EventName::WarningTooltip, this, &WarningTooltip::OnWarning);
}

void WarningTooltip::OnWarning(const std::string& text) {
    if (auto* label = GetComponentInChildren<engine::Text>(true)) label->SetText(text);
    if (engine::Animator* animator = _animator.Get()) animator->Play(kShowState);
}

void WarningTooltip::ShowChildren(bool shown) {
    for (engine::Transform* child : GetTransform()->Children()) child->GetGameObject()->SetActive(shown);
}

}  // namespace quorlin
