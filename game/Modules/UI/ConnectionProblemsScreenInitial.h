#pragma once
#include <functional>

#include "game/Modules/UI/BaseScreen.h"

namespace quorlin {

// The start-up road's "no connection" popup: continue closes it and tries
// the step that failed again.
class ConnectionProblemsScreenInitial : public BaseScreen {
public:
    // Seconds before a retry that no press could start (popup not opened or gone with its scene).
    static constexpr double UnattendedRetrySeconds = 1.0;

    void PrepareOnce() override;
    void Prepare(const std::shared_ptr<BaseScreenParameters>& parameters) override;
    void OnDroppedBySceneChange() override;

private:
    std::function<void()> onComplete;
};

}  // namespace quorlin
