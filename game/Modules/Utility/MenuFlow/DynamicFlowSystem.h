#pragma once
#include <memory>

#include "game/Modules/Utility/MenuFlow/DynamicFlowEvent.h"
#include "game/Modules/Utility/MenuFlow/EventFlowHoldStatus.h"
#include "game/Modules/Utility/MenuFlow/IFlowItem.h"

namespace quorlin {

// The hold of the tournament, level-race and win-streak-event pop-ups after
// an application start: their flow items wait until the player has won a
// level (or reaches the feature's introduction level soon after), and the
// feature's menu button can release a held pop-up at once. Nothing of it is
// stored; every run starts anew.
class DynamicFlowSystem {
public:
    // How many levels past the level at start an introduction level may lie
    // and still be waited for.
    static constexpr int FlowDelayedLevelCount = 5;

    // NotSet for an event not seen before.
    static EventFlowHoldStatus GetStatus(DynamicFlowEvent flowEvent);
    static void SetStatus(DynamicFlowEvent flowEvent, EventFlowHoldStatus status);
    // A tap on the feature's button: a held event is released, its pop-up
    // runs outside the menu flow and the answer is true; otherwise false.
    static bool ShouldProcessTheFlow(DynamicFlowEvent flowEvent);
    static bool TryGetTargetShowLevel(DynamicFlowEvent flowEvent, int& level);
    static void SetShowLevel(DynamicFlowEvent flowEvent, int level);
    static bool IsEventDynamic(DynamicFlowEvent flowEvent);
    // The item a release runs; none while the feature is not in the game.
    static std::shared_ptr<IFlowItem> GetFlowItem(DynamicFlowEvent flowEvent);
};

}  // namespace quorlin
