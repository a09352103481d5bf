#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/Object.h"

namespace engine {
class Animator;
}

namespace quorlin {

// A short text that pops up when something posts "WarningTooltip" on the
// in-level bus with the text as payload.
class WarningTooltip : public engine::Component {
protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void OnWarning(const std::string& text);
    engine::Tracked<engine::Animator> _animator;
    bool _listening = false;
};

}  // namespace quorlin
