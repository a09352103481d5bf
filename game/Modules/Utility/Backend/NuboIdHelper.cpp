#include "game/Modules/Utility/Backend/NuboIdHelper.h"

#include "engine/PlayerPrefs.h"
#include "engine/Random.h"
#include "engine/Statics.h"
#include "game/Modules/Utility/Persistence/PersistenceManager.h"

namespace quorlin {
namespace {
struct State {
    std::optional<std::string> cachedID;
};
State& S() { return engine::StaticState<State>::Get(); }
}  // namespace

std::string NuboIdHelper::GetID() {
    State& s = S();
    if (s.cachedID) return *s.cachedID;
    // An id of an earlier build replaces any newer one: it is the id the
    // backend and the analytics already know the player by.
    if (const auto old = PersistenceManager::Get(PersistedTypes::UserID); old && !old->empty()) {
        engine::PlayerPrefs::DeleteKey(PersistedTypes::UserID.Key);
        PersistenceManager::Set(PersistedTypes::NuboUserId, *old);
    }
    std::string id = PersistenceManager::Get(PersistedTypes::NuboUserId);
    if (id.empty()) {
        id = engine::Random::NewGuid();
        PersistenceManager::Set(PersistedTypes::NuboUserId, id);
    }
    s.cachedID = id;
    return id;
}

}  // namespace quorlin
