#include "game/Modules/Utility/Backend/NuboIdHelper.h"

#include <optional>

#include "engine/PlayerPrefs.h"
#include "engine/Random.h"
#include "engine/Statics.h"

namespace quorlin {
namespace {
struct State {
    std::optional<std::string> id;
};
State& S() { return engine::StaticState<State>::Get(); }
}  // namespace

std::string NuboIdHelper::GetID() {
    State& s = S();
    if (s.id) return *s.id;
    using engine::PlayerPrefs;
    // Earlier builds kept the id under "userID"; it moves over and replaces any newer one.
    const std::string old = PlayerPrefs::GetString("userID", "");
    if (!old.empty()) {
        PlayerPrefs::DeleteKey("userID");
        PlayerPrefs::SetString("NuboUserId", old);
    }
    std::string id = PlayerPrefs::GetString("NuboUserId", "");
    if (id.empty()) {
        id = engine::Random::NewGuid();
        PlayerPrefs::SetString("NuboUserId", id);
    }
    s.id = id;
    return id;
}

}  // namespace quorlin
