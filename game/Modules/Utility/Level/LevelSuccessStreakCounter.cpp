#include "game/Modules/Utility/Level/LevelSuccessStreakCounter.h"

#include "engine/Statics.h"
#include "game/Modules/Utility/GameEventHub/GameEventHubHelper.h"
#include "game/Modules/Utility/Persistence/PersistenceManager.h"

namespace quorlin {
namespace {
struct State {
    GameEventRegistration success;
    GameEventRegistration reset;
};
State& S() { return engine::StaticState<State>::Get(); }

void SetStreak(int value) {
    PersistenceManager::Set(LevelSuccessStreakCounter::PersistedTypes::LevelSuccessStreakCount, value);
}
}  // namespace

void LevelSuccessStreakCounter::Init() {
    S().success = GameEventHubHelper::Register(GameEventType::LevelSuccess, nullptr,
                                               [](ParameterDictionary&) { SetStreak(GetStreak() + 1); });
    S().reset = GameEventHubHelper::Register({GameEventType::EndGameOfferRejected, GameEventType::Quit}, nullptr,
                                             [](ParameterDictionary&) { SetStreak(0); });
    // The report of an application killed inside a level belongs to the
    // lifecycle module, which is not part of the program yet; its reset joins here then.
}

int LevelSuccessStreakCounter::GetStreak() { return PersistenceManager::Get(PersistedTypes::LevelSuccessStreakCount); }

}  // namespace quorlin
