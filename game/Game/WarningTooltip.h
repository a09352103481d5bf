#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Object.h"

namespace engine {
class Animator;
}

namespace quorlin {

// A short text that pops up when something posts "WarningTooltip" on the
// in-level bus with the text as payload: it plays its animator's
// "ShowWarningTooltip", and its children (the text) show while the animator
// is in that state. The clip's length in the template decides how long the
// tip stays; then the controller leaves the state and the tip is gone.
class WarningTooltip : public engine::Component {
protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void OnWarning(const std::string& text);
    void ShowChildren(bool shown);
    engine::Tracked<engine::Animator> _animator;
    engine::Event<const std::string&>::Handle _stateEntered;
    bool _listening = false;
};

}  // namespace quorlin
