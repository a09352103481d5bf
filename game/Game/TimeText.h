#pragma once
#include "engine/Component.h"

namespace quorlin {

// The countdown of a timed level ("00:30"), redrawn at every "TimeUpdated";
// it stands still until the first walk, as the countdown does.
class TimeText : public engine::Component {
protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnTimeUpdated();
};

}  // namespace quorlin
