/*
 * Completes within the same call; an empty completion is skipped.
 */
#include "game/Modules/Utility/MenuFlow/EnableInputFlowItem.h"

namespace quorlin {

void EnableInputFlowItem::Process(Completion onComplete) {
    if (onComplete) onComplete();
}

}  // namespace quorlin
