#include "game/League/LeagueHelper.h"

#include "engine/Statics.h"

namespace quorlin {
namespace {
struct State {
    engine::Event<> OnNewLeagueStart;
};
State& S() { return engine::StaticState<State>::Get(); }
}  // namespace

engine::Sink<> LeagueHelper::OnNewLeagueStart() { return S().OnNewLeagueStart; }
void LeagueHelper::TestSeam::RaiseNewLeagueStart() { S().OnNewLeagueStart.Invoke(); }

quorlin::LeagueType LeagueHelper::GetLeagueType() { return quorlin::LeagueType::Bronze; }

void LeagueHelper::MigrateLeagueAvatarsIfNeeded() {}
void LeagueHelper::MigrateSegmentation() {}

}  // namespace quorlin
