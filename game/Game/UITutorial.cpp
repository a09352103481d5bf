#include "game/Game/UITutorial.h"

#include <utility>

#include "engine/Clock.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "game/Modules/UI/NuboButton.h"

namespace quorlin {

void UITutorial::EnableTutorial(std::function<void()> onClosed, NuboButton* targetButton) {
    Unsubscribe();
    _active = true;
    _enabledFrame = engine::Clock::FrameCount();
    GetGameObject()->SetActive(true);
    _onClosed = std::move(onClosed);
    _targetButton = targetButton;
    if (targetButton) {
        engine::Tracked<UITutorial> self(this);
        _clickListener = targetButton->AddListener([self] {
            if (UITutorial* t = self.Get()) t->DisableTutorial();
        });
    }
}

void UITutorial::Update() {
    // A target button that is gone can no longer close it: a press anywhere does.
    if (!_active || _targetButton) return;
    if (engine::Input::GetPointerDown() && engine::Clock::FrameCount() != _enabledFrame) DisableTutorial();
}

void UITutorial::DisableTutorial() {
    Unsubscribe();
    _active = false;
    GetGameObject()->SetActive(false);
    // Taken out first: the action may open the spotlight again.
    std::function<void()> onClosed = std::exchange(_onClosed, nullptr);
    if (onClosed) onClosed();
}

void UITutorial::Unsubscribe() {
    if (NuboButton* button = _targetButton.Get(); button && _clickListener != 0) button->RemoveListener(_clickListener);
    _targetButton = {};
    _clickListener = 0;
}

void UITutorial::OnDestroy() { Unsubscribe(); }

}  // namespace quorlin
