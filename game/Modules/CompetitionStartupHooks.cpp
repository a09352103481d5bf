/*
 * Lists the start-up work of the league, level race, daily quest and win-streak modules for
 * whoever runs the hooks. Two of the hooks are local functions that tie component names to
 * classes; the others point to static methods of the modules themselves. The table pairs each
 * function with a readable name and is handed out as a span, so nothing is run by asking for it.
 * Within the table, component registration stands ahead of the set-up of the module that uses
 * those components.
 */
#include "game/Modules/CompetitionStartupHooks.h"

#include <array>

#include "engine/ComponentFactory.h"
#include "game/League/LeagueHelper.h"
#include "game/League/LevelSuccess/LeagueLevelSuccessScreen.h"
#include "game/League/LevelSuccess/LevelSuccessReward.h"
#include "game/League/LevelSuccess/LevelSuccessRewardsPlate.h"
#include "game/League/TournamentScreenHelper.h"
#include "game/League/UI/AvatarSetter.h"
#include "game/League/UI/BadgeMovementRecorder.h"
#include "game/League/UI/BadgeParticipating.h"
#include "game/League/UI/CellView.h"
#include "game/League/UI/ConfettiPlayer.h"
#include "game/League/UI/LeagueLeaderboardCargoGiftBox.h"
#include "game/League/UI/LeagueLeaderboardItemArea.h"
#include "game/League/UI/LeagueLeaderboradScreen.h"
#include "game/League/UI/LeagueNamePanel.h"
#include "game/League/UI/LeagueRankScreen.h"
#include "game/League/UI/LeagueResultScreen.h"
#include "game/League/UI/TournamentButton.h"
#include "game/League/UI/TournamentIntroScreen.h"
#include "game/League/UI/TournamentParticipatingScreen.h"
#include "game/LevelRace/LevelRaceHelper.h"
#include "game/LevelRace/UI/LevelRaceButton.h"
#include "game/LevelRace/UI/LevelRaceClaimChest.h"
#include "game/LevelRace/UI/LevelRaceClaimScreen.h"
#include "game/LevelRace/UI/LevelRaceCompleteBanner.h"
#include "game/LevelRace/UI/LevelRaceIntroScreen.h"
#include "game/LevelRace/UI/LevelRaceLeaderboardEndScreen.h"
#include "game/LevelRace/UI/LevelRaceLeaderboardItem.h"
#include "game/LevelRace/UI/LevelRaceLeaderboardScreen.h"
#include "game/Modules/Feature/DailyQuest/DailyQuestHelper.h"
#include "game/Modules/Feature/WinStreakEvent/WinStreakEventButton.h"
#include "game/Modules/Feature/WinStreakEvent/WinStreakEventCharacter.h"
#include "game/Modules/Feature/WinStreakEvent/WinStreakEventCompleteBanner.h"
#include "game/Modules/Feature/WinStreakEvent/WinStreakEventCounters.h"
#include "game/Modules/Feature/WinStreakEvent/WinStreakEventHelper.h"
#include "game/Modules/Feature/WinStreakEvent/WinStreakEventIntroScreen.h"
#include "game/Modules/Feature/WinStreakEvent/WinStreakEventRewardScreen.h"
#include "game/Modules/Feature/WinStreakEvent/WinStreakEventScreen.h"
#include "game/Modules/Feature/WinStreakEvent/WinStreakEventScreenItem.h"

namespace quorlin {
namespace {
// The components of these modules that templates name.
void RegisterComponentTypes() {
    // The string is the name a template gives as its type, as in {"type":
    // "LeagueLevelSuccessScreen"}, and the class in angle brackets is what it stands for. The
    // compiler checks the class but not the string, so a typing error in the string still builds.
    // A new component that templates name needs its own line.
    engine::ComponentFactory::Register<LeagueLevelSuccessScreen>("LeagueLevelSuccessScreen");
    engine::ComponentFactory::Register<LevelSuccessRewardsPlate>("LevelSuccessRewardsPlate");
    engine::ComponentFactory::Register<LevelSuccessReward>("LevelSuccessReward");
    engine::ComponentFactory::Register<TournamentIntroScreen>("TournamentIntroScreen");
    engine::ComponentFactory::Register<TournamentParticipatingScreen>("TournamentParticipatingScreen");
    engine::ComponentFactory::Register<BadgeParticipating>("BadgeParticipating");
    engine::ComponentFactory::Register<BadgeMovementRecorder>("BadgeMovementRecorder");
    engine::ComponentFactory::Register<AvatarSetter>("AvatarSetter");
    // The string repeats the class name letter for letter, unusual spelling included. Respelling
    // it means changing the templates that use it as well, since the two are matched as text.
    engine::ComponentFactory::Register<LeagueLeaderboradScreen>("LeagueLeaderboradScreen");
    engine::ComponentFactory::Register<LeagueLeaderboardItemArea>("LeagueLeaderboardItemArea");
    // This class and SeperaterItem have no header of their own name among the includes; they come
    // in through another one. The same goes for TrophyAnimation and LevelRaceCompleteItem below,
    // so look for the class, not for a file name, before removing an include that seems idle.
    engine::ComponentFactory::Register<LeagueLeaderbordItem>("LeagueLeaderbordItem");
    engine::ComponentFactory::Register<SeperaterItem>("SeperaterItem");
    engine::ComponentFactory::Register<LeagueResultScreen>("LeagueResultScreen");
    engine::ComponentFactory::Register<LeagueRankScreen>("LeagueRankScreen");
    engine::ComponentFactory::Register<TournamentButton>("TournamentButton");
    engine::ComponentFactory::Register<ConfettiPlayer>("ConfettiPlayer");
    engine::ComponentFactory::Register<LeagueLeaderboardCargoGiftBox>("LeagueLeaderboardCargoGiftBox");
    engine::ComponentFactory::Register<LeagueNamePanel>("LeagueNamePanel");
    engine::ComponentFactory::Register<TrophyAnimation>("TrophyAnimation");
    // From here on come the level race components. They share this one hook with the league, so
    // both sets become known in the same step.
    engine::ComponentFactory::Register<LevelRaceIntroScreen>("LevelRaceIntroScreen");
    engine::ComponentFactory::Register<LevelRaceLeaderboardScreen>("LevelRaceLeaderboardScreen");
    engine::ComponentFactory::Register<LevelRaceLeaderboardEndScreen>("LevelRaceLeaderboardEndScreen");
    engine::ComponentFactory::Register<LevelRaceClaimScreen>("LevelRaceClaimScreen");
    engine::ComponentFactory::Register<LevelRaceClaimChest>("LevelRaceClaimChest");
    engine::ComponentFactory::Register<LevelRaceLeaderboardItem>("LevelRaceLeaderboardItem");
    engine::ComponentFactory::Register<LevelRaceCompleteItem>("LevelRaceCompleteItem");
    engine::ComponentFactory::Register<LevelRaceCompleteBanner>("LevelRaceCompleteBanner");
    engine::ComponentFactory::Register<LevelRaceButton>("LevelRaceButton");
}

// The win-streak event races its rider against bots as the level race does;
// its hooks stand here until the win-streak features have a table of their own.
void RegisterWinStreakEventComponentTypes() {
    // Follows the same rule as the table above: template name as text, class as type. Being a
    // separate function with its own hook, it can be moved to another table without touching the
    // league and level race names.
    engine::ComponentFactory::Register<WinStreakEventScreen>("WinStreakEventScreen");
    engine::ComponentFactory::Register<WinStreakEventScreenItem>("WinStreakEventScreenItem");
    engine::ComponentFactory::Register<WinStreakEventCharacter>("WinStreakEventCharacter");
    // The two counters, the start screen and the fail warning are further classes without an
    // include of the same name.
    engine::ComponentFactory::Register<WinStreakEventParticipantCount>("WinStreakEventParticipantCount");
    engine::ComponentFactory::Register<WinStreakEventStageCount>("WinStreakEventStageCount");
    engine::ComponentFactory::Register<WinStreakEventIntroScreen>("WinStreakEventIntroScreen");
    engine::ComponentFactory::Register<WinStreakEventStartScreen>("WinStreakEventStartScreen");
    engine::ComponentFactory::Register<WinStreakEventRewardScreen>("WinStreakEventRewardScreen");
    engine::ComponentFactory::Register<WinStreakEventButton>("WinStreakEventButton");
    engine::ComponentFactory::Register<WinStreakEventCompleteBanner>("WinStreakEventCompleteBanner");
    engine::ComponentFactory::Register<FailWarningWinStreakEvent>("FailWarningWinStreakEvent");
}

// The element type and the length are deduced from the entries, so a new hook needs only its line
// and no count to adjust. Place a hook that sets up a module after the one that registers its
// components: the win-streak names stand directly before WinStreakEventHelper.Init for that
// reason. The first text is only a label; the function pointer decides what is called.
constexpr std::array kBeforeFirstScene{
    StartupHook{"CompetitionComponentTypes.Register", &RegisterComponentTypes},
    StartupHook{"LeagueHelper.RegisterToGameEventHub", &LeagueHelper::RegisterToGameEventHub},
    StartupHook{"LeagueLevelSuccessScreen.RegisterToGameEventHub", &LeagueLevelSuccessScreen::RegisterToGameEventHub},
    StartupHook{"TournamentScreenHelper.Init", &TournamentScreenHelper::Init},
    StartupHook{"LevelRaceHelper.Init", &LevelRaceHelper::Init},
    StartupHook{"DailyQuestHelper.AddListeners", &DailyQuestHelper::AddListeners},
    StartupHook{"WinStreakEventComponentTypes.Register", &RegisterWinStreakEventComponentTypes},
    StartupHook{"WinStreakEventHelper.Init", &WinStreakEventHelper::Init},
};
}  // namespace

// The span refers to the table and copies nothing. The table has static storage, so the span stays
// good for the whole run.
std::span<const StartupHook> CompetitionHooksBeforeFirstScene() { return kBeforeFirstScene; }
// These modules have nothing to do after the first scene; the empty span lets a caller loop over
// it without a special case.
std::span<const StartupHook> CompetitionHooksAfterFirstScene() { return {}; }

}  // namespace quorlin
