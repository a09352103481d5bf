/*
 * Keeps the walk over the three floors in one shared state: the floor to try next and the floor
 * whose unit is loaded. The caller does the loading, reports each result here and then asks for
 * the unit to show.
 */
#include "game/Modules/Monetization/InAppAdvertisement/BidFloorManager.h"

#include "engine/Statics.h"
#include "game/Modules/Utility/SDKKeys/SDKKeyManager.h"
#include "sdk/AdMediation/AdMediationSdk.h"

namespace quorlin {
namespace {
using Type = BidFloorManager::BidFloorType;

// The two fields are independent: a failed load moves `current` but leaves a unit that loaded
// earlier in `loaded`.
struct State {
    Type current = Type::High;
    std::optional<Type> loaded;
};
State& S() { return engine::StaticState<State>::Get(); }

SDKSettingsKey KeyOf(Type type) {
    switch (type) {
        case Type::High: return SDKSettingsKey::BidFloorHighID;
        case Type::Medium: return SDKSettingsKey::BidFloorMediumID;
        case Type::Low: return SDKSettingsKey::BidFloorLowID;
    }
    return SDKSettingsKey::BidFloorLowID;
}
}  // namespace

void BidFloorManager::AddSelf() {}

std::string BidFloorManager::UnitId(Type type) { return SDKKeyManager::GetValueForKey(KeyOf(type)).value_or(""); }

Type BidFloorManager::CurrentFloor() { return S().current; }

void BidFloorManager::OnFloorLoaded(Type type) {
    S().loaded = type;
    S().current = Type::High;
}

// High (0) fails: `current` becomes Medium (1), true. Medium fails: Low (2), true. Low fails: back
// to High, false, which ends the round.
bool BidFloorManager::OnFloorLoadFailed(Type type) {
    if (type == Type::Low) {
        S().current = Type::High;
        return false;
    }
    S().current = static_cast<Type>(static_cast<int>(type) + 1);
    return true;
}

// Asking does not use the unit up; it stays remembered until OnShown.
std::optional<std::string> BidFloorManager::UnitToShow() {
    if (!S().loaded) return std::nullopt;
    return UnitId(*S().loaded);
}

void BidFloorManager::OnShown() { S().loaded.reset(); }

void BidFloorManager::DisableAutoRetries() {
    for (Type type : {Type::High, Type::Medium, Type::Low})
        sdk::AdMediationSdk::SetLocalExtraParameter(UnitId(type), "disable_auto_retries", "true");
}

}  // namespace quorlin
