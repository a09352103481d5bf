#include "game/Modules/Feature/Multiplier/MultiplierManager.h"

namespace quorlin {

// No multiplied level exists while none of the factors' features is built:
// the first multiplied level lies beyond every level index.
float MultiplierManager::GetTotalMultiplier() {
    return 1;
}

bool MultiplierManager::IsMultiplierGageOpen(bool) {
    return false;
}

}  // namespace quorlin
