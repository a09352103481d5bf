#include "game/League/LeagueHelper.h"

#include "engine/Statics.h"

namespace quorlin {
namespace {
struct State {
    engine::Event<> OnNewLeagueStart;
};
State& S() { return engine::StaticState<State>::Get(); }
}  // namespace

engine::Event<>& LeagueHelper::OnNewLeagueStart() { return S().OnNewLeagueStart; }

void LeagueHelper::MigrateLeagueAvatarsIfNeeded() {}
void LeagueHelper::MigrateSegmentation() {}

}  // namespace quorlin
