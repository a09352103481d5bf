#include "game/Game/WarningTooltip.h"

#include "engine/Animator.h"
#include "engine/Text.h"
#include "game/Game/EventManager.h"
#include "game/Game/EventName.h"

namespace quorlin {

void WarningTooltip::Awake() { _animator = GetComponent<engine::Animator>(); }

void WarningTooltip::Start() {
    EventManager::AddListener(EventName::WarningTooltip, this, &WarningTooltip::OnWarning);
    _listening = true;
}

void WarningTooltip::OnDestroy() {
    if (_listening) EventManager::RemoveListener(EventName::WarningTooltip, this, &WarningTooltip::OnWarning);
}

void WarningTooltip::OnWarning(const std::string& text) {
    if (auto* label = GetComponentInChildren<engine::Text>(true)) label->SetText(text);
    if (engine::Animator* animator = _animator.Get()) animator->Play("ShowWarningTooltip");
}

}  // namespace quorlin
