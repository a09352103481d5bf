#include "game/Modules/Feature/Multiplier/MultiplierManager.h"

#include "engine/Statics.h"
#include "game/Modules/Utility/Inventory/InventoryHelper.h"

namespace quorlin {
namespace {
struct State {
    engine::Event<float> divide;
    engine::Event<bool, bool> x2Activated;
};
State& S() { return engine::StaticState<State>::Get(); }
}  // namespace

// No multiplied level exists while none of the factors' features is built:
// the first multiplied level lies beyond every level index.
float MultiplierManager::GetTotalMultiplier() { return 1; }

float MultiplierManager::GetTotalMultiplierForChallenge() { return IsX2Active() ? 2.0f : 1.0f; }

bool MultiplierManager::IsX2Active() {
    return InventoryHelper::GetInventoryItem(InventoryItemType::X2Multiplier, true) > 0;
}

bool MultiplierManager::IsMultiplierGageOpen(bool) { return false; }

float MultiplierManager::GetLevelTypeMultiplier(LevelType) { return 1; }

void MultiplierManager::UpdateDividerOnStart(float multiplier) { S().divide.Invoke(multiplier); }

void MultiplierManager::ResetX2MultiplierCountForLeague() {}

engine::Sink<float> MultiplierManager::onDivide() { return S().divide; }
engine::Sink<bool, bool> MultiplierManager::onX2MultiplierActivated() { return S().x2Activated; }

}  // namespace quorlin
