/*
 * Keeps a persisted flag and game type in step with the level events, and checks them once the
 * start-up graph reaches this item. Init sets up both halves: the start-up item that reads what
 * the last run left, and the hub registrations that write it for the next. The check reads the
 * flag before it clears it, so it has to run before a level of this run starts.
 */
#include "game/Modules/Utility/InGameAppKill/InGameAppKillChecker.h"

#include <memory>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/Statics.h"
#include "game/Game/GameControllerData.h"
#include "game/Modules/Utility/GameEventHub/GameEventHubHelper.h"
#include "game/Modules/Utility/Initializer/Initializer.h"
#include "game/Modules/Utility/Persistence/PersistenceManager.h"

namespace quorlin {
namespace {
using P = InGameAppKillChecker::PersistedTypes;

struct State {
    engine::Event<GameType> onKill;
    // These must stay alive: dropping a registration takes its callbacks off the hub, and the flag
    // would no longer follow the levels.
    std::vector<GameEventRegistration> registrations;
};
State& S() { return engine::StaticState<State>::Get(); }

void CheckForKill() {
    if (!PersistenceManager::Get(P::InGameAppKill)) return;
    // The number is compared with the known types instead of being cast, so handlers only get a
    // valid GameType.
    const int stored = PersistenceManager::Get(P::InGameAppKillGameType);
    GameType type = GameType::Normal;
    if (stored == static_cast<int>(GameType::SurvivorMode))
        type = GameType::SurvivorMode;
    else if (stored != static_cast<int>(GameType::Normal))
        engine::Log::Error("InGameAppKillChecker: the killed level's game type " + std::to_string(stored) +
                           " is unknown; it is reported as Normal");
    // The flag is cleared after the handlers, so it is still set while they run.
    S().onKill.Invoke(type);
    // The type stays: only the flag says whether a report is due.
    PersistenceManager::Set(P::InGameAppKill, false);
}

class KillCheckInitializable final : public IInitializable {
public:
    void Initialize(std::function<void(InitializableType)> callback) override {
        CheckForKill();
        // Reported after the kill handlers have returned, so items that await this type start with
        // the kill already handled.
        callback(InitializableType::InGameAppKillChecker);
    }
};
}  // namespace

void InGameAppKillChecker::Init() {
    // The features told of a kill decide by their settings (whether they are
    // on, their targets), so the check comes once the built-in configuration
    // can be read: at once after it, in the same pass of the start.
    Initializer::AddToInitializables(
        InitializableItem(InitializableType::InGameAppKillChecker, InitializableType::Config,
                          std::make_shared<KillCheckInitializable>(), InitializationMode::HoldLoadingScreen));
    State& s = S();
    // Clearing unregisters what an earlier Init added, so the hub doesn't call the same function
    // twice.
    s.registrations.clear();
    s.registrations.push_back(GameEventHubHelper::Register(GameEventType::LevelStart, nullptr, &ActivateInGameAppKill));
    // LevelFail is left out on purpose of the flag's meaning: a failed level still counts as being
    // played until its offer is rejected.
    s.registrations.push_back(GameEventHubHelper::Register(
        {GameEventType::LevelSuccess, GameEventType::EndGameOfferRejected, GameEventType::Quit}, nullptr,
        &DeactivateInGameAppKill));
}

void InGameAppKillChecker::ActivateInGameAppKill(ParameterDictionary&) {
    PersistenceManager::Set(P::InGameAppKill, true);
    // Stored at the start of the level, because after a kill the next run has no other record here
    // of what was being played.
    PersistenceManager::Set(P::InGameAppKillGameType, static_cast<int>(GameControllerData::GetActiveGameType()));
}

void InGameAppKillChecker::DeactivateInGameAppKill(ParameterDictionary&) {
    PersistenceManager::Set(P::InGameAppKill, false);
    PersistenceManager::Set(P::InGameAppKillGameType, -1);
}

engine::Sink<GameType> InGameAppKillChecker::OnGameOpenAfterInGameKill() { return S().onKill; }

}  // namespace quorlin
