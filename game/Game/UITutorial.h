#pragma once
#include <cstdint>
#include <functional>

#include "engine/Component.h"
#include "engine/Object.h"

namespace quorlin {

class NuboButton;

// A one-step spotlight over an interface element (the pre-level screen's
// boosters and its information button). With a target button, a click on
// that button closes it; without one, the next press anywhere does. Closing
// runs the on-closed action once.
class UITutorial : public engine::Component {
public:
    void EnableTutorial(std::function<void()> onClosed, NuboButton* targetButton);
    void DisableTutorial();
    bool IsActive() const { return _active; }

protected:
    void Update() override;
    void OnDestroy() override;

private:
    void Unsubscribe();

    bool _active = false;
    std::function<void()> _onClosed;
    engine::Tracked<NuboButton> _targetButton;
    uint64_t _clickListener = 0;
    // The press that opened the spotlight is not the one that closes it.
    int64_t _enabledFrame = -1;
};

}  // namespace quorlin
