/*
 * Shows the standings of the running race and counts down its remaining time. The rows are filled
 * once per Prepare, while the time label is rewritten about every second by a delayed call that
 * schedules the next one. Both buttons lead to the same closing path.
 */
#include "game/LevelRace/UI/LevelRaceLeaderboardScreen.h"

#include <fmt/format.h>

#include "engine/Tween.h"
#include "game/League/UI/TournamentUiParts.h"
#include "game/LevelRace/LevelRaceHelper.h"
#include "game/LevelRace/UI/LevelRaceLeaderboardItem.h"
#include "game/Modules/UI/NuboButton.h"
#include "game/Modules/Utils/DateTimeUtils.h"

namespace quorlin {
namespace {
using namespace tournament_ui;
}

void LevelRaceLeaderboardScreen::PrepareOnce() {
    for (const char* path : {"BackButton", "ContinueButton"})
        if (auto* button = Find<NuboButton>(*this, path)) {
            button->ClearListeners();
            button->AddListener(engine::WeakCall(this, &LevelRaceLeaderboardScreen::Close));
        }
}

void LevelRaceLeaderboardScreen::Prepare(const std::shared_ptr<BaseScreenParameters>& parameters) {
    OnCompleteScreen::Prepare(parameters);
    FillLevelRaceRows(*this, "Rows", false);
    SetLabel(*this, "Description", fmt::format(fmt::runtime(DescriptionText), LevelRaceHelper::GetLevelGoal()));
    // The old chain of refreshes has to end first, or a second Prepare would leave two of them
    // running.
    engine::Tweens::Kill(this);
    RefreshTime();
}

void LevelRaceLeaderboardScreen::RefreshTime() {
    SetLabel(*this, "TimeText", DateTimeUtils::GetSecondsString(LevelRaceHelper::GetRemainingSeconds()));
    engine::Tweens::DelayedCall(1.0f, engine::WeakCall(this, &LevelRaceLeaderboardScreen::RefreshTime)).SetTarget(this);
}

void LevelRaceLeaderboardScreen::HideScreen(const std::string& source) {
    // Each refresh schedules another, so the chain would go on after hiding if it were not stopped
    // here.
    engine::Tweens::Kill(this);
    OnCompleteScreen::HideScreen(source);
}

void LevelRaceLeaderboardScreen::Close() {
    TriggerOnComplete();
    HideScreen();
}

}  // namespace quorlin
