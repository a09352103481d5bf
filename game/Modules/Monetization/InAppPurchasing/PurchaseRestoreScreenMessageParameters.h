#pragma once
#include <string>

#include "game/Modules/UI/BaseScreenParameters.h"

namespace quorlin {

// What the purchase message screens (PurchaseSuccess, PurchaseFail) show.
class PurchaseRestoreScreenMessageParameters : public BaseScreenParameters {
public:
    std::string Message;
};

}  // namespace quorlin
