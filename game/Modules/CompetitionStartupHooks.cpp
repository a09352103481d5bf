#include "game/Modules/CompetitionStartupHooks.h"

#include <array>

#include "engine/ComponentFactory.h"
#include "game/League/LeagueHelper.h"
#include "game/League/LevelSuccess/LeagueLevelSuccessScreen.h"
#include "game/League/LevelSuccess/LevelSuccessReward.h"
#include "game/League/LevelSuccess/LevelSuccessRewardsPlate.h"
#include "game/League/TournamentScreenHelper.h"

namespace quorlin {
namespace {
// The components of these modules that templates name.
void RegisterComponentTypes() {
    engine::ComponentFactory::Register<LeagueLevelSuccessScreen>("LeagueLevelSuccessScreen");
    engine::ComponentFactory::Register<LevelSuccessRewardsPlate>("LevelSuccessRewardsPlate");
    engine::ComponentFactory::Register<LevelSuccessReward>("LevelSuccessReward");
}

constexpr std::array kBeforeFirstScene{
    StartupHook{"CompetitionComponentTypes.Register", &RegisterComponentTypes},
    StartupHook{"LeagueHelper.RegisterToGameEventHub", &LeagueHelper::RegisterToGameEventHub},
    StartupHook{"LeagueLevelSuccessScreen.RegisterToGameEventHub", &LeagueLevelSuccessScreen::RegisterToGameEventHub},
    StartupHook{"TournamentScreenHelper.Init", &TournamentScreenHelper::Init},
};
}  // namespace

std::span<const StartupHook> CompetitionHooksBeforeFirstScene() { return kBeforeFirstScene; }
std::span<const StartupHook> CompetitionHooksAfterFirstScene() { return {}; }

}  // namespace quorlin
