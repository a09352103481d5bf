/*
 * Offers the race and turns a free or advertised entry into a joined one. The stored entry count
 * decides which of the two buttons shows, and both paths meet in Join, where the count goes up.
 * Joining hands this screen's completion to the leaderboard, while closing triggers it here.
 */
#include "game/LevelRace/UI/LevelRaceIntroScreen.h"

#include <fmt/format.h>

#include "game/League/UI/TournamentUiParts.h"
#include "game/LevelRace/LevelRaceHelper.h"
#include "game/Modules/Analytics/AnalyticsManager.h"
#include "game/Modules/Monetization/InAppAdvertisementAdapter/AdManagerAdapter.h"
#include "game/Modules/UI/NuboButton.h"
#include "game/Modules/UI/ScreenManager.h"
#include "game/Modules/Utility/Persistence/PersistenceManager.h"

namespace quorlin {
namespace {
using namespace tournament_ui;

}  // namespace

void LevelRaceIntroScreen::PrepareOnce() {
    BindButton<NuboButton>(*this, "AdButton", engine::WeakCall(this, &LevelRaceIntroScreen::OnAdClick));
    BindButton<NuboButton>(*this, "FreeButton", engine::WeakCall(this, &LevelRaceIntroScreen::OnFreeClick));
    BindButton<NuboButton>(*this, "CloseButton", engine::WeakCall(this, &LevelRaceIntroScreen::OnCloseClick));
    SetLabel(*this, "LockPanel/Text", fmt::format(fmt::runtime(LockText), LevelRaceHelper::OpenLevel()));
}

void LevelRaceIntroScreen::Prepare(const std::shared_ptr<BaseScreenParameters>& parameters) {
    OnCompleteScreen::Prepare(parameters);
    Show(*this, "LockPanel", !LevelRaceHelper::IsEntryLevelPassed());
    // At a count of 0 the free button shows; the first Join makes it 1, and from then on the
    // advertisement button takes its place.
    const bool free = PersistenceManager::Get(LevelRaceHelper::PersistedTypes::EnterCount) <= 0;
    Show(*this, "FreeButton", free);
    Show(*this, "AdButton", !free);
    const std::string description = fmt::format(fmt::runtime(DescriptionText), LevelRaceHelper::GetLevelGoal());
    SetLabel(*this, "Descriptions/0", description);
    SetLabel(*this, "Descriptions/1", description);
}

void LevelRaceIntroScreen::OnFreeClick() { Join(); }

void LevelRaceIntroScreen::OnAdClick() {
    // The number of the race about to be joined goes with the advertisement, so a stored count of
    // 1 sends "2". Nothing is stored yet, so a failed advertisement leaves the count as it was.
    const int coming = PersistenceManager::Get(LevelRaceHelper::PersistedTypes::EnterCount) + 1;
    AdManagerAdapter::ShowRewardedAd({"level_race", std::to_string(coming)},
                                     engine::WeakCall(this, [](LevelRaceIntroScreen& s, AdShowResult result) {
                                         // A failed advertisement joins nothing; the screen stays.
                                         if (result != AdShowResult::Failed) s.Join();
                                     }));
}

void LevelRaceIntroScreen::Join() {
    // An advertisement's result can arrive when the screen is no longer active, and such a late
    // result must not start a race.
    if (!isScreenActive) return;
    LevelRaceHelper::Participate();
    const auto& count = LevelRaceHelper::PersistedTypes::EnterCount;
    PersistenceManager::Set(count, PersistenceManager::Get(count) + 1);
    AnalyticsManager::SendEvent(LevelRaceHelper::AnalyticsEventName, LevelRaceHelper::GetEvtParameters(false));
    // The leaderboard takes over this screen's completion.
    auto done = std::move(OnComplete);
    // A moved-from function has no guaranteed state; without the null this screen might still run
    // the completion that the leaderboard now holds.
    OnComplete = nullptr;
    HideScreen();
    ScreenManager::ShowScreen(ScreenType::LevelRaceLeaderboardScreen, std::move(done), "", "level_race_intro");
}

void LevelRaceIntroScreen::OnCloseClick() {
    TriggerOnComplete();
    HideScreen();
}

}  // namespace quorlin
