#pragma once
#include "game/Modules/Monetization/PreBooster/PreBoosterData.h"
#include "game/Modules/UI/BaseScreenParameters.h"

namespace quorlin {

// The pre-booster the purchase screen sells; none leaves the screen empty.
class PreBoosterPurchaseScreenParameters : public BaseScreenParameters {
public:
    const PreBoosterData* Data = nullptr;
};

}  // namespace quorlin
