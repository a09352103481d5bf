#pragma once
#include "game/Modules/UI/BaseScreen.h"

namespace quorlin {

// How Hyper Strike counts: wins in total. A tap anywhere closes it.
// Parts: "LevelCountText", "FullscreenButton".
class HyperstrikeTooltipScreen : public BaseScreen {
public:
    static constexpr const char* LevelCountText = "Beat {0} levels\nin total";

    void PrepareOnce() override;
};

}  // namespace quorlin
