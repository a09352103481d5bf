/*
 * Decides whether a feature's pop-up is held back after the application start. The first
 * IsReadyToProcess call for an event fixes a target level through Prepare; later calls compare the
 * current level with it. Target and status live in DynamicFlowSystem by event, so newly created
 * items of the same feature share one decision. Init must record the starting level before any of
 * this.
 */
#include "game/Modules/Utility/MenuFlow/DynamicFlowItem.h"

#include "engine/Statics.h"
#include "game/Modules/Utility/Level/LevelHelper.h"
#include "game/Modules/Utility/MenuFlow/DynamicFlowSystem.h"

namespace quorlin {
namespace {
struct State {
    int _appOpenLevel = 0;
};
State& S() { return engine::StaticState<State>::Get(); }
}  // namespace

void DynamicFlowItem::Init() { S()._appOpenLevel = LevelHelper::GetLevelIndex(); }

int DynamicFlowItem::AppOpenLevel() { return S()._appOpenLevel; }

void DynamicFlowItem::Prepare(bool shouldProcess) {
    const DynamicFlowEvent e = eventType();
    // The starting level as target means no hold, since the player is already there.
    int target = S()._appOpenLevel;
    if (shouldProcess && DynamicFlowSystem::IsEventDynamic(e)) {
        int firstFTUElevel = 0;
        // An introduction soon after the start is waited for; otherwise the
        // pop-up waits for the first won level.
        target = InFTUETillLevel(S()._appOpenLevel + DynamicFlowSystem::FlowDelayedLevelCount, firstFTUElevel)
                     ? firstFTUElevel
                     : S()._appOpenLevel + 1;
    }
    DynamicFlowSystem::SetShowLevel(e, target);
}

bool DynamicFlowItem::IsReadyToProcess(bool isAfterWin) {
    const DynamicFlowEvent e = eventType();
    int target = 0;
    // ShouldProcess is asked only while no target is stored. If it says no that first time, the
    // starting level becomes the target for the rest of the run.
    if (!DynamicFlowSystem::TryGetTargetShowLevel(e, target)) {
        Prepare(ShouldProcess(isAfterWin));
        DynamicFlowSystem::TryGetTargetShowLevel(e, target);
    }
    // NotHolding is final here: once released, by level or by button, an event is not compared
    // with its target again.
    if (DynamicFlowSystem::GetStatus(e) == EventFlowHoldStatus::NotHolding) return true;
    const int level = LevelHelper::GetLevelIndex();
    // With target 13, level 12 stores BeingHold and returns false, and level 13 stores NotHolding
    // and returns true. The stored BeingHold is what lets the menu button release the pop-up.
    DynamicFlowSystem::SetStatus(e, level < target ? EventFlowHoldStatus::BeingHold : EventFlowHoldStatus::NotHolding);
    return level >= target;
}

}  // namespace quorlin
