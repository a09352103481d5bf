#pragma once
#include "game/Modules/UI/BaseScreen.h"

namespace quorlin {

// The player's do-not-sell choice; either answer is stored and handed to the ad SDK.
class DoNotSellScreen : public BaseScreen {
public:
    void PrepareOnce() override;
};

}  // namespace quorlin
