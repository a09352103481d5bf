/*
 * Plays the level race through its screens: from a flow item to the intro, the leaderboard, the
 * end screen, the claim screen and back to the intro. The fixture starts the app with the shipped
 * configuration, switches the race on and loads the menu; the tests then press buttons and read
 * texts, race state, coins and recorded analytics. Race and inventory state carry over from one
 * press to the next, so the order of steps matters. AdvanceManualUtc moves the race's time, while
 * Tick and TickFrames let the screens run.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/Clock.h"
#include "engine/GameObject.h"
#include "engine/Templates.h"
#include "engine/Text.h"
#include "engine/Transform.h"
#include "game/LevelRace/LevelRaceFlowItem.h"
#include "game/LevelRace/LevelRaceHelper.h"
#include "game/LevelRace/UI/LevelRaceButton.h"
#include "game/LevelRace/UI/LevelRaceClaimChest.h"
#include "game/LevelRace/UI/LevelRaceClaimScreen.h"
#include "game/LevelRace/UI/LevelRaceCompleteBanner.h"
#include "game/LevelRace/UI/LevelRaceIntroScreen.h"
#include "game/LevelRace/UI/LevelRaceLeaderboardEndScreen.h"
#include "game/LevelRace/UI/LevelRaceLeaderboardScreen.h"
#include "game/Modules/Monetization/InAppAdvertisementAdapter/AdManagerAdapter.h"
#include "game/Modules/UI/NuboButton.h"
#include "game/Modules/UI/Profile/ProfileHelper.h"
#include "game/Modules/UI/ScreenManager.h"
#include "game/Modules/Utility/Config/ConfigCacheSystem.h"
#include "game/Modules/Utility/Config/ConfigSystem.h"
#include "game/Modules/Utility/GameEventHub/GameEventHubHelper.h"
#include "game/Modules/Utility/Inventory/InventoryHelper.h"
#include "game/Modules/Utility/Level/LevelHelper.h"
#include "game/Modules/Utility/Persistence/PersistenceManager.h"
#include "game/Modules/Utility/SceneHandler/SceneHandler.h"
#include "game/Modules/Utils/DateTimeUtils.h"
#include "sdk/AdMediation/AdMediationSdk.h"
#include "tests/support/AppFixture.h"
#include "tests/support/RecordingAnalyticsPlatform.h"
#include "tests/support/ScreenProbe.h"
#include "tests/support/ShippedStart.h"
#include "tests/support/TournamentLadder.h"

namespace quorlin {
namespace {

// The shipped race (goal 15 in a day) in the menu, on the manual clock.
class LevelRaceScreensTest : public test::AppFixture {
protected:
    std::shared_ptr<test::RecordingAnalyticsPlatform> analytics;

    void SetUp() override {
        AppFixture::SetUp();
        test::LadderStartedBefore();
        analytics = test::StartWithShippedConfiguration([this] { TickFrames(1); });
        ASSERT_NE(analytics, nullptr);
        // The provider answers for the enabled key alone and returns nullopt for the rest. The
        // cache is cleared afterwards because a value read during the start could otherwise hide
        // the new one.
        ConfigSystem::AddConfigValueProvider([](ConfigKey key) -> std::optional<std::string> {
            if (key == ConfigKey::LevelRaceEnabled) return "true";
            return std::nullopt;
        });
        ConfigCacheSystem::Clear();
        LevelHelper::SetLevelIndex(LevelRaceHelper::OpenLevel());
        SceneHandler::LoadScene(SceneType::Menu, "test", false);
        // Both conditions must hold before the tests begin. The limit of 900 frames turns a load
        // that never ends into a failed assertion instead of a hanging test.
        for (int i = 0;
             i < 900 && (SceneHandler::IsSceneLoadInProgress() || SceneHandler::GetCurrentScene() != SceneType::Menu);
             ++i)
            TickFrames(1);
        ASSERT_EQ(SceneHandler::GetCurrentScene(), SceneType::Menu);
        Tick(1);
    }

    // T chooses the open screen and path names the button below it. The two frames afterwards let
    // the press take effect before the caller looks. A failed assertion leaves Press but not the
    // calling test, so callers need checks of their own.
    template <class T>
    void Press(const std::string& path) {
        T* screen = test::OpenScreen<T>();
        ASSERT_NE(screen, nullptr) << path;
        test::PressButton(test::PartOf(*screen, path));
        TickFrames(2);
    }
    // Goes through the event hub instead of calling LevelRaceHelper, so the race's link to the
    // event is tested too. Without a completeType the parameter is absent and the win counts; with
    // "skip" it does not.
    static void Win(const char* completeType = nullptr) {
        ParameterDictionary p;
        if (completeType) p.Set("complete_type", completeType);
        GameEventHubHelper::TriggerEvent(GameEventType::LevelSuccess, p, std::nullopt, std::nullopt, false);
    }
    // With shown set, this reads the counter the player sees, which lags behind the owned amount
    // while a reward is held for the chest.
    static int Coins(bool shown = false) {
        return InventoryHelper::GetInventoryItem(InventoryItemType::Currency1, shown);
    }
    size_t RaceEvents(const std::string& type) const {
        size_t n = 0;
        for (const auto& e : analytics->Named("level_race"))
            if (const auto* t = e.parameters.TryGet("event_type"); t && t->ToString() == type) ++n;
        return n;
    }
};

TEST_F(LevelRaceScreensTest, AJoinedRaceIsWonSettledOnceAndTheNextIsOffered) {
    int done = 0;
    // The flow item is a temporary that ends with this statement, while its callback runs much
    // later, when the board is left. So done has to outlive the screens.
    LevelRaceFlowItem(true).Process([&] { ++done; });
    TickFrames(2);
    auto* intro = test::OpenScreen<LevelRaceIntroScreen>();
    ASSERT_NE(intro, nullptr) << "the win that reached the open level opens the intro";
    EXPECT_TRUE(test::PartOf(*intro, "FreeButton")->ActiveSelf()) << "the first race is free";
    EXPECT_FALSE(test::PartOf(*intro, "AdButton")->ActiveSelf());
    EXPECT_EQ(test::PartOf(*intro, "Descriptions/0")->GetComponent<engine::Text>()->GetText(),
              "Join the Rail Race! Beat 15 levels before others to win the epic prize.");
    Press<LevelRaceIntroScreen>("FreeButton");
    ASSERT_EQ(LevelRaceHelper::GetState(), LevelRaceState::InRace);
    // The entry count decides the price of the next race: before the first entry the intro showed
    // the free button, later it shows the advertisement.
    EXPECT_EQ(PersistenceManager::Get(LevelRaceHelper::PersistedTypes::EnterCount), 1);
    EXPECT_EQ(RaceEvents("start"), 1u);
    auto* board = test::OpenScreen<LevelRaceLeaderboardScreen>();
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(test::PartOf(*board, "TimeText")->GetComponent<engine::Text>()->GetText(),
              DateTimeUtils::GetSecondsString(86400));
    Press<LevelRaceLeaderboardScreen>("ContinueButton");
    EXPECT_EQ(done, 1);

    // A win moves the player's row and offers the banner.
    engine::Clock::AdvanceManualUtc(600);
    ParameterDictionary gathered;
    LevelRaceHelper::OnLevelSuccessGather(gathered);
    ASSERT_TRUE(gathered.ContainsKey("banner_level_race"));
    Win();
    Win("skip");
    EXPECT_EQ(LevelRaceHelper::GetLevelsPassed(), 1);
    engine::GameObject* banner = engine::Templates::Instantiate(LevelRaceHelper::_prefabPath);
    ASSERT_NE(banner, nullptr);
    banner->GetComponent<LevelRaceCompleteBanner>()->Prepare();
    // The rank counts from 0, like the children of Items, so it picks the player's row directly.
    const int rank = LevelRaceHelper::GetUserRank();
    auto rowText = [&](const std::string& part) {
        return banner->GetTransform()
            ->Find("Items/" + std::to_string(rank) + "/" + part)
            ->GetGameObject()
            ->GetComponent<engine::Text>()
            ->GetText();
    };
    EXPECT_EQ(rowText("Name"), ProfileHelper::GetPlayerName());
    EXPECT_EQ(rowText("Progress"), "1/15");
    engine::GameObject::Destroy(banner);

    // The player wins the goal: the race has ended, the menu settles it.
    LevelRaceHelper::ForceSetProgress(15);
    ASSERT_TRUE(LevelRaceHelper::IsEnded());
    const int before = Coins();
    done = 0;
    LevelRaceFlowItem(false).Process([&] { ++done; });
    TickFrames(2);
    auto* end = test::OpenScreen<LevelRaceLeaderboardEndScreen>();
    ASSERT_NE(end, nullptr);
    EXPECT_EQ(test::PartOf(*end, "EndText")->GetComponent<engine::Text>()->GetText(), "You won the Rail Race!");
    EXPECT_EQ(test::PartOf(*end, "ContinueButton/Text")->GetComponent<engine::Text>()->GetText(), "CLAIM");
    EXPECT_TRUE(test::PartOf(*end, "SuccessPanel/Winners/0")->ActiveSelf());
    EXPECT_FALSE(test::PartOf(*end, "SuccessPanel/Winners/1")->ActiveSelf());
    Press<LevelRaceLeaderboardEndScreen>("SuccessPanel");
    Tick(2.1);
    Press<LevelRaceLeaderboardEndScreen>("ContinueButton");
    // The press settles the race before the chest opens: the state is reset, the event sent and
    // the 500 coins owned. The shown counter keeps the old amount until the chest releases it, so
    // both counts are read.
    EXPECT_EQ(LevelRaceHelper::GetState(), LevelRaceState::NotParticipated);
    EXPECT_EQ(RaceEvents("complete"), 1u);
    EXPECT_EQ(Coins(), before + 500) << "place 1's coins";
    EXPECT_EQ(Coins(true), before) << "held until the chest opens";
    auto* claim = test::OpenScreen<LevelRaceClaimScreen>();
    ASSERT_NE(claim, nullptr);
    EXPECT_TRUE(test::PartOf(*claim, "Chests/0")->ActiveSelf());
    EXPECT_FALSE(test::PartOf(*claim, "Chests/1")->ActiveSelf());
    EXPECT_EQ(test::PartOf(*claim, "Chests/0/Rewards/0/Text")->GetComponent<engine::Text>()->GetText(), "500");
    EXPECT_EQ(test::PartOf(*claim, "Chests/0/Rewards/1/Text")->GetComponent<engine::Text>()->GetText(), "x2");
    Tick(2);
    EXPECT_EQ(Coins(true), before + 500);
    ASSERT_TRUE(test::PartOf(*claim, "ContinueContainer")->ActiveSelf());
    Press<LevelRaceClaimScreen>("ContinueContainer/ContinueButton");
    // The claim button grants nothing itself: the 500 coins came with the settlement.
    EXPECT_EQ(Coins(), before + 500) << "granted once";
    intro = test::OpenScreen<LevelRaceIntroScreen>();
    ASSERT_NE(intro, nullptr) << "the next race is offered";
    EXPECT_TRUE(test::PartOf(*intro, "AdButton")->ActiveSelf()) << "later races cost an advertisement";
    // The flow is still open, because the offer of the next race belongs to it; closing the intro
    // completes it.
    EXPECT_EQ(done, 0);
    Press<LevelRaceIntroScreen>("CloseButton");
    EXPECT_EQ(done, 1);
}

TEST_F(LevelRaceScreensTest, ALostRaceContinuesWithoutAPrizeAndAFailedAdJoinsNothing) {
    // A later race: the advertisement, and the network has none to show.
    sdk::AdMediationSdk::SetFill(false);
    Tick(1);
    // An entry count of 3 makes the intro ask for an advertisement, as it does after the first
    // race.
    PersistenceManager::Set(LevelRaceHelper::PersistedTypes::EnterCount, 3);
    ScreenManager::ShowScreen(ScreenType::LevelRaceIntroScreen);
    TickFrames(2);
    Press<LevelRaceIntroScreen>("AdButton");
    // Without an advertisement the press must change nothing: no race is joined and the intro
    // stays open.
    EXPECT_EQ(LevelRaceHelper::GetState(), LevelRaceState::NotParticipated);
    EXPECT_TRUE(test::IsScreenOpen(ScreenType::LevelRaceIntroScreen));
    Press<LevelRaceIntroScreen>("CloseButton");

    // Joining through the helper needs no advertisement. Five seconds past the day the race is
    // over on time alone, and with no level won the player has no prize.
    LevelRaceHelper::Participate();
    engine::Clock::AdvanceManualUtc(86400 + 5);
    ASSERT_TRUE(LevelRaceHelper::IsEnded());
    EXPECT_EQ(LevelRaceHelper::GetScreenTypeToOpen(), ScreenType::LevelRaceLeaderboardEndScreen);
    EXPECT_FALSE(LevelRaceHelper::TryAddProgress()) << "a win after time-up counts nothing";
    const int before = Coins();
    ScreenManager::ShowScreen(ScreenType::LevelRaceLeaderboardEndScreen);
    TickFrames(2);
    auto* end = test::OpenScreen<LevelRaceLeaderboardEndScreen>();
    ASSERT_NE(end, nullptr);
    EXPECT_EQ(test::PartOf(*end, "ContinueButton/Text")->GetComponent<engine::Text>()->GetText(), "CONTINUE");
    EXPECT_FALSE(test::PartOf(*end, "SuccessPanel")->ActiveSelf());
    EXPECT_EQ(test::PartOf(*end, "EndText")->GetComponent<engine::Text>()->GetText(), LevelRaceHelper::LOSE_TEXT);
    // A lost race is closed by the same button and sends its complete event too, but no claim
    // screen follows and the coins stay as they were.
    Press<LevelRaceLeaderboardEndScreen>("ContinueButton");
    EXPECT_EQ(LevelRaceHelper::GetState(), LevelRaceState::NotParticipated);
    EXPECT_EQ(RaceEvents("complete"), 1u);
    EXPECT_FALSE(test::IsScreenOpen(ScreenType::LevelRaceClaimScreen));
    EXPECT_EQ(Coins(), before);
}

TEST_F(LevelRaceScreensTest, TheChestShowsAtMostTwoRewardsAndTimedOnesWithoutAnAmount) {
    engine::GameObject* screen = engine::Templates::Instantiate("Screens/LevelRaceClaimScreen");
    ASSERT_NE(screen, nullptr);
    auto* chest = screen->GetTransform()->Find("Chests/1")->GetGameObject()->GetComponent<LevelRaceClaimChest>();
    ASSERT_NE(chest, nullptr);
    auto text = [&](const std::string& slot) {
        return screen->GetTransform()
            ->Find("Chests/1/Rewards/" + slot + "/Text")
            ->GetGameObject()
            ->GetComponent<engine::Text>()
            ->GetText();
    };
    // Three rewards meet two slots: the timed booster takes slot 0 with its 900 left unwritten,
    // PreBooster2 takes slot 1 as x3, and the 50 coins get no slot.
    chest->Prepare({{InventoryItemType::Booster1Timed, 900},
                    {InventoryItemType::PreBooster2, 3},
                    {InventoryItemType::Currency1, 50}});
    EXPECT_EQ(text("0"), "");
    EXPECT_EQ(text("1"), "x3");
    // The same chest is filled again, so what the first call left must go: the empty text in slot
    // 0 becomes 75, and slot 1, used a moment ago, is switched off.
    chest->Prepare({{InventoryItemType::Currency1, 75}});
    EXPECT_EQ(text("0"), "75");
    EXPECT_FALSE(screen->GetTransform()->Find("Chests/1/Rewards/1")->GetGameObject()->ActiveSelf())
        << "a single reward shows one slot";
    engine::GameObject::Destroy(screen);
}

}  // namespace
}  // namespace quorlin
