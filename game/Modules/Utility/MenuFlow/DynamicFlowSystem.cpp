/*
 * Stores a hold status and a target level for each event and releases held pop-ups on request.
 * DynamicFlowItem writes both values while the menu flow runs; ShouldProcessTheFlow reads the
 * status on a tap, clears the hold and runs a fresh item. Both maps start empty, which stands for
 * an undecided event.
 */
#include "game/Modules/Utility/MenuFlow/DynamicFlowSystem.h"

#include <map>

#include "engine/Statics.h"
#include "game/League/TournamentFlowItem.h"
#include "game/LevelRace/LevelRaceFlowItem.h"
#include "game/Modules/Feature/WinStreakEvent/WinStreakEventFlowItem.h"
#include "game/Modules/Utility/MenuFlow/DynamicFlowItemData.h"

namespace quorlin {
namespace {
struct State {
    std::map<DynamicFlowEvent, EventFlowHoldStatus> StatusMap;
    std::map<DynamicFlowEvent, int> TargetShowLevels;
};
State& S() { return engine::StaticState<State>::Get(); }
}  // namespace

EventFlowHoldStatus DynamicFlowSystem::GetStatus(DynamicFlowEvent flowEvent) {
    // try_emplace adds NotSet for an unknown event and leaves an existing status as it is, so this
    // getter may grow the map.
    return S().StatusMap.try_emplace(flowEvent, EventFlowHoldStatus::NotSet).first->second;
}

void DynamicFlowSystem::SetStatus(DynamicFlowEvent flowEvent, EventFlowHoldStatus status) {
    S().StatusMap.insert_or_assign(flowEvent, status);
}

bool DynamicFlowSystem::ShouldProcessTheFlow(DynamicFlowEvent flowEvent) {
    if (GetStatus(flowEvent) != EventFlowHoldStatus::BeingHold) return false;
    // The status has to change before Process: the item asks IsReadyToProcess first and would hold
    // itself back again. It also makes a second tap return false.
    SetStatus(flowEvent, EventFlowHoldStatus::NotHolding);
    // The empty completion means that no further flow step follows this pop-up.
    if (const auto item = GetFlowItem(flowEvent)) item->Process({});
    return true;
}

bool DynamicFlowSystem::TryGetTargetShowLevel(DynamicFlowEvent flowEvent, int& level) {
    const auto it = S().TargetShowLevels.find(flowEvent);
    // On a miss, level keeps the caller's value, so check the result before using it.
    if (it == S().TargetShowLevels.end()) return false;
    level = it->second;
    return true;
}

void DynamicFlowSystem::SetShowLevel(DynamicFlowEvent flowEvent, int level) {
    S().TargetShowLevels.insert_or_assign(flowEvent, level);
}

bool DynamicFlowSystem::IsEventDynamic(DynamicFlowEvent flowEvent) {
    const auto& statuses = DynamicFlowItemData::DynamicFlowsStatuses();
    const auto it = statuses.find(flowEvent);
    // An event missing from the table and one entered as false are treated alike.
    return it != statuses.end() && it->second;
}

std::shared_ptr<IFlowItem> DynamicFlowSystem::GetFlowItem(DynamicFlowEvent flowEvent) {
    if (flowEvent == DynamicFlowEvent::Tournament) return std::make_shared<TournamentFlowItem>();
    // The true is the isAfterWin argument, so a released pop-up runs as it would after a win,
    // whatever came before the tap.
    if (flowEvent == DynamicFlowEvent::LevelRace) return std::make_shared<LevelRaceFlowItem>(true);
    if (flowEvent == DynamicFlowEvent::WinStreak) return std::make_shared<WinStreakEventFlowItem>(true);
    return nullptr;
}

}  // namespace quorlin
