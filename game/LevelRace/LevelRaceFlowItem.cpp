/*
 * Decides when the menu flow shows the race's intro or end leaderboard, and passes the flow's
 * completion callback on to the screen shown. ShouldProcess tells whether a step has work, and
 * Process tests the conditions again before it opens anything. Each path through Process either
 * hands the callback to a screen or calls it at once.
 */
#include "game/LevelRace/LevelRaceFlowItem.h"

#include "game/LevelRace/LevelRaceHelper.h"
#include "game/Modules/UI/ScreenManager.h"
#include "game/Modules/Utility/Config/ConfigSystem.h"
#include "game/Modules/Utility/Level/LevelHelper.h"

namespace quorlin {
namespace {
// The state must be tested too: a reset record starts at second 0, so IsEnded alone would report a
// finished race to a player who never joined.
bool EndedRace() { return LevelRaceHelper::GetState() == LevelRaceState::InRace && LevelRaceHelper::IsEnded(); }

// Also true for 11 and 5, as -6 and -12 divide by 6; callers compare with the open level to leave
// out earlier levels.
bool OnSegmentLevel(int level) { return (level - 17) % 6 == 0; }

void OpenIntro(IFlowItem::Completion onComplete) {
    ScreenManager::ShowScreen(ScreenType::LevelRaceIntroScreen, std::move(onComplete), "", "level_race_flow");
}
}  // namespace

bool LevelRaceFlowItem::InFTUETillLevelFor(int maxLevel, int& firstFTUElevel) {
    const int open = LevelRaceHelper::OpenLevel();
    // The search starts after the current level: at level 17 with the open level passed, a
    // maxLevel of 22 finds nothing and 23 finds 23.
    for (int l = LevelHelper::GetLevelIndex() + 1; l <= maxLevel; ++l)
        if (l >= open && (l == open || OnSegmentLevel(l))) {
            firstFTUElevel = l;
            return true;
        }
    firstFTUElevel = -1;
    return false;
}

bool LevelRaceFlowItem::InFTUETillLevel(int maxLevel, int& firstFTUElevel) {
    return InFTUETillLevelFor(maxLevel, firstFTUElevel);
}

bool LevelRaceFlowItem::ShouldProcess(bool isAfterWin) {
    if (!LevelRaceHelper::IsEnable()) return false;
    if (isAfterWin) return EndedRace() || LevelHelper::GetLevelIndex() == LevelRaceHelper::OpenLevel();
    return EndedRace();
}

void LevelRaceFlowItem::Process(Completion onComplete) {
    if (IsReadyToProcess(false)) {
        if (afterWin && LevelHelper::GetLevelIndex() == LevelRaceHelper::OpenLevel() && LevelRaceHelper::IsOpen()) {
            OpenIntro(std::move(onComplete));
            return;
        }
        if (EndedRace()) {
            // After the race is settled the player is offered the next one.
            ScreenManager::ShowScreen(
                ScreenType::LevelRaceLeaderboardEndScreen,
                [done = std::move(onComplete)]() mutable { OpenIntro(std::move(done)); }, "", "level_race_flow");
            return;
        }
    }
    if (onComplete) onComplete();
}

bool LevelRaceFlowItemWithSegmentation::ShouldProcess(bool) {
    // The open level itself is excluded because LevelRaceFlowItem shows the intro there.
    const int level = LevelHelper::GetLevelIndex();
    return afterWin && LevelRaceHelper::OpenLevel() < level &&
           LevelRaceHelper::GetState() == LevelRaceState::NotParticipated && OnSegmentLevel(level);
}

bool LevelRaceFlowItemWithSegmentation::InFTUETillLevel(int maxLevel, int& firstFTUElevel) {
    return LevelRaceFlowItem::InFTUETillLevelFor(maxLevel, firstFTUElevel);
}

void LevelRaceFlowItemWithSegmentation::Process(Completion onComplete) {
    const int level = LevelHelper::GetLevelIndex();
    if (IsReadyToProcess(false) && afterWin && ConfigSystem::GetBool(ConfigKey::X2AndLevelRaceAutoPopUpEnabled) &&
        LevelRaceHelper::GetState() == LevelRaceState::NotParticipated && OnSegmentLevel(level)) {
        OpenIntro(std::move(onComplete));
        return;
    }
    if (onComplete) onComplete();
}

}  // namespace quorlin
