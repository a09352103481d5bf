#pragma once
#include "engine/Component.h"
#include "engine/Event.h"

namespace quorlin {

// The application's focus as the program sees it: the engine's pause
// notification becomes OnFocusLost (paused) and OnFocusGained (resumed). The
// component lives on a kept object from before the first scene to the end of
// the process, so every resume reaches the subscribers whenever it comes.
class FocusHelper : public engine::Component {
public:
    // Start-up hook before the first scene loads: creates the kept object
    // "FocusHelper" with this component (once per run).
    static void Init();

    static engine::Sink<> OnFocusGained();
    static engine::Sink<> OnFocusLost();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnApplicationPause(bool isPause);
    void OnApplicationFocus(bool isFocus);

    engine::Subscriptions _engineSignals;
};

}  // namespace quorlin
