/*
 * Hands the completion to the manager when tokens are waiting, and otherwise runs it at once.
 */
#include "game/Modules/Feature/Multiplier/MultiplierFlowItem.h"

#include "game/Modules/Feature/Multiplier/MultiplierManager.h"

namespace quorlin {

void MultiplierFlowItem::Process(Completion onComplete) {
    if (afterWin && MultiplierManager::CollectibleExists(onComplete)) return;
    onComplete();
}

}  // namespace quorlin
