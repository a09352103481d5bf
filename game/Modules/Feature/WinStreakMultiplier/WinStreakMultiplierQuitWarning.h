#pragma once
#include "engine/Component.h"

namespace quorlin {

// The win-streak line of the fail and quit warnings: "x" and the factor the
// player would lose, refreshed each time it shows. Part by path: "Badge/Amount".
class WinStreakMultiplierQuitWarning : public engine::Component {
protected:
    void OnEnable() override;
};

}  // namespace quorlin
