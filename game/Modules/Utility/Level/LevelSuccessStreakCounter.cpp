/*
 * Counts level wins in a row in the persisted store, so the streak outlasts the running app. Init
 * connects the events that change it, and until it has run none of them reaches the counter. A win
 * adds one; a rejected end-game offer, a quit or an opening after an in-game kill sets it to zero.
 */
#include "game/Modules/Utility/Level/LevelSuccessStreakCounter.h"

#include "engine/Statics.h"
#include "game/Modules/Utility/GameEventHub/GameEventHubHelper.h"
#include "game/Modules/Utility/InGameAppKill/InGameAppKillChecker.h"
#include "game/Modules/Utility/Persistence/PersistenceManager.h"

namespace quorlin {
namespace {
struct State {
    GameEventRegistration success;
    GameEventRegistration reset;
    engine::Event<GameType>::Handle kill;
};
State& S() { return engine::StaticState<State>::Get(); }

void SetStreak(int value) {
    PersistenceManager::Set(LevelSuccessStreakCounter::PersistedTypes::LevelSuccessStreakCount, value);
}
}  // namespace

void LevelSuccessStreakCounter::Init() {
    // Reads the stored value anew at each win, so there is no second copy to keep in step.
    S().success = GameEventHubHelper::Register(GameEventType::LevelSuccess, nullptr,
                                               [](ParameterDictionary&) { SetStreak(GetStreak() + 1); });
    S().reset = GameEventHubHelper::Register({GameEventType::EndGameOfferRejected, GameEventType::Quit}, nullptr,
                                             [](ParameterDictionary&) { SetStreak(0); });
    // A kill is acted on only at the next opening of the game, so the old streak stays stored
    // until then.
    S().kill = InGameAppKillChecker::OnGameOpenAfterInGameKill().Subscribe([](GameType) { SetStreak(0); });
}

int LevelSuccessStreakCounter::GetStreak() { return PersistenceManager::Get(PersistedTypes::LevelSuccessStreakCount); }

}  // namespace quorlin
