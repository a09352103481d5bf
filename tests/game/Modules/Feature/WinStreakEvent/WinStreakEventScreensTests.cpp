#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/GameObject.h"
#include "engine/Templates.h"
#include "engine/Text.h"
#include "engine/Transform.h"
#include "game/Modules/Feature/WinStreakEvent/WinStreakEventCompleteBanner.h"
#include "game/Modules/Feature/WinStreakEvent/WinStreakEventFlowItem.h"
#include "game/Modules/Feature/WinStreakEvent/WinStreakEventHelper.h"
#include "game/Modules/Feature/WinStreakEvent/WinStreakEventIntroScreen.h"
#include "game/Modules/Feature/WinStreakEvent/WinStreakEventRewardScreen.h"
#include "game/Modules/Feature/WinStreakEvent/WinStreakEventScreen.h"
#include "game/Modules/Monetization/EndGameOffer/FailWarningHelper.h"
#include "game/Modules/UI/ScreenManager.h"
#include "game/Modules/Utility/Config/ConfigCacheSystem.h"
#include "game/Modules/Utility/Config/ConfigSystem.h"
#include "game/Modules/Utility/GameEventHub/GameEventHubHelper.h"
#include "game/Modules/Utility/Inventory/InventoryHelper.h"
#include "game/Modules/Utility/Level/LevelHelper.h"
#include "game/Modules/Utility/SceneHandler/SceneHandler.h"
#include "tests/support/AppFixture.h"
#include "tests/support/RecordingAnalyticsPlatform.h"
#include "tests/support/ScreenProbe.h"
#include "tests/support/ShippedStart.h"
#include "tests/support/TournamentLadder.h"

namespace quorlin {
namespace {

// The shipped balloon run (100 riders, 7 stages, prizes at 4 and 7) in the menu.
class WinStreakEventScreensTest : public test::AppFixture {
protected:
    std::shared_ptr<test::RecordingAnalyticsPlatform> analytics;

    void SetUp() override {
        AppFixture::SetUp();
        test::LadderStartedBefore();
        analytics = test::StartWithShippedConfiguration([this] { TickFrames(1); });
        ASSERT_NE(analytics, nullptr);
        ConfigSystem::AddConfigValueProvider([](ConfigKey key) -> std::optional<std::string> {
            if (key == ConfigKey::WinStreakEventDayEnabled) return "true";
            return std::nullopt;
        });
        ConfigCacheSystem::Clear();
        LevelHelper::SetLevelIndex(20);
        SceneHandler::LoadScene(SceneType::Menu, "test", false);
        for (int i = 0;
             i < 900 && (SceneHandler::IsSceneLoadInProgress() || SceneHandler::GetCurrentScene() != SceneType::Menu);
             ++i)
            TickFrames(1);
        ASSERT_EQ(SceneHandler::GetCurrentScene(), SceneType::Menu);
        Tick(1);
        // The menu's own flow may have opened the first intro: close it.
        if (test::OpenScreen<WinStreakEventIntroScreen>()) Press<WinStreakEventIntroScreen>("ExitButton");
    }

    template <class T>
    void Press(const std::string& path) {
        T* screen = test::OpenScreen<T>();
        ASSERT_NE(screen, nullptr) << path;
        test::PressButton(test::PartOf(*screen, path));
        TickFrames(2);
    }
    template <class T>
    static std::string TextOf(const std::string& path) {
        T* screen = test::OpenScreen<T>();
        if (!screen) return "(no screen)";
        engine::GameObject* part = test::PartOf(*screen, path);
        return part && part->GetComponent<engine::Text>() ? part->GetComponent<engine::Text>()->GetText() : "(no text)";
    }
    static int Coins(bool shown = false) {
        return InventoryHelper::GetInventoryItem(InventoryItemType::Currency1, shown);
    }
};

TEST_F(WinStreakEventScreensTest, TheIntroStartsARunTheCrowdFillsAndPrizeSharesAreReleasedOnce) {
    ASSERT_TRUE(WinStreakEventHelper::IsOpen());
    int done = 0;
    auto parameters = std::make_shared<WinStreakEventIntroScreenParameters>();
    parameters->source = "button";
    parameters->onComplete = [&] { ++done; };
    ScreenManager::ShowScreen(ScreenType::WinStreakEventIntroScreen, parameters);
    TickFrames(2);
    Press<WinStreakEventIntroScreen>("StartButton");
    ASSERT_EQ(WinStreakEventHelper::GetPersistedData().State, EventState::InFirst);
    EXPECT_EQ(WinStreakEventHelper::GetPersistedData().StartSource, "button");
    EXPECT_EQ(WinStreakEventHelper::GetPersistedData().ParticipantBots.size(), 99u);
    ASSERT_TRUE(test::IsScreenOpen(ScreenType::WinStreakEventStartScreen));
    Tick(4);
    EXPECT_EQ(TextOf<WinStreakEventStartScreen>("Bubble/Counter"), "100/100");
    Press<WinStreakEventStartScreen>("StartButton");
    auto* screen = test::OpenScreen<WinStreakEventScreen>();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->CharacterCount(), 1 + WinStreakEventScreen::MaxShownBots) << "25 of 99 bots beside the player";
    EXPECT_EQ(TextOf<WinStreakEventScreen>("ParticipantCount/Number"), "100");
    EXPECT_EQ(TextOf<WinStreakEventScreen>("StageCount/Total"), "/7");
    Press<WinStreakEventScreen>("ExitButton");
    EXPECT_EQ(done, 1);

    // Three wins, then the fourth reaches the halfway prize.
    for (int i = 0; i < 4; ++i) {
        ParameterDictionary p{{"level_type", "Normal"}};
        GameEventHubHelper::TriggerEvent(GameEventType::LevelSuccess, p, std::nullopt, std::nullopt, false);
        if (i == 2) {
            EXPECT_EQ(Coins(true), Coins()) << "no prize before stage 4";
        }
    }
    ASSERT_EQ(WinStreakEventHelper::GetPersistedData().WinCount, 4);
    const WinStreakRewardData prize = WinStreakEventHelper::GetWinStreakEventReward();
    const int share = 2000 / (static_cast<int>(prize.ParticipantBots.size()) + 1);
    EXPECT_EQ(Coins(), Coins(true) + share) << "granted, held";
    EXPECT_EQ(analytics->Named("win_streak_event").size(), 4u);
    ASSERT_TRUE(WinStreakEventHelper::ShouldShowWinAnimation());
    int flowDone = 0;
    auto win = std::make_shared<WinStreakEventScreenParameters>();
    win->openType = WinStreakEventScreenOpenType::Win;
    win->onComplete = [&] { ++flowDone; };
    ASSERT_TRUE(ScreenManager::ShowScreen(WinStreakEventHelper::EventScreenType(), win));
    TickFrames(2);
    ASSERT_TRUE(test::IsScreenOpen(ScreenType::WinStreakEventScreen));
    Tick(3);
    ASSERT_TRUE(test::IsScreenOpen(ScreenType::WinStreakEventRewardScreen)) << "the prize stage's reward follows";
    EXPECT_FALSE(test::IsScreenOpen(ScreenType::WinStreakEventScreen));
    EXPECT_EQ(Coins(true), Coins()) << "the share is released exactly";
    EXPECT_EQ(TextOf<WinStreakEventRewardScreen>("AmountText"), std::to_string(share));
    EXPECT_EQ(
        TextOf<WinStreakEventRewardScreen>("WinnerText"),
        "You're sharing the Halfway Prize with " + std::to_string(prize.ParticipantBots.size() + 1) + " winners!");
    Tick(1.1);
    Press<WinStreakEventRewardScreen>("ClaimButton");
    EXPECT_EQ(flowDone, 1);
    EXPECT_EQ(Coins(true), Coins());

    // A retry ends the run after the warning was there to see.
    EXPECT_TRUE(FailWarningHelper::ShouldShowQuitWarning());
    ParameterDictionary retry;
    GameEventHubHelper::TriggerEvent(GameEventType::LevelRetry, retry, std::nullopt, std::nullopt, false);
    EXPECT_EQ(WinStreakEventHelper::GetPersistedData().State, EventState::NotParticipated);
    EXPECT_TRUE(WinStreakEventHelper::IsFailedForFlow());
}

TEST_F(WinStreakEventScreensTest, TheBannerRollsTheStageAndTheWarningShowsTheStage) {
    WinStreakEventHelper::StartEvent("");
    ParameterDictionary p{{"level_type", "Normal"}};
    GameEventHubHelper::TriggerEvent(GameEventType::LevelSuccess, p, std::nullopt, std::nullopt, false);
    ASSERT_TRUE(p.ContainsKey("banner_win_streak_event"));
    EXPECT_EQ(p.TryGet("banner_win_streak_event")->ToString(), R"([0,"WinStreakEventCompleteBanner"])");
    engine::GameObject* banner = engine::Templates::Instantiate("WinStreakEventCompleteBanner");
    ASSERT_NE(banner, nullptr);
    banner->GetComponent<WinStreakEventCompleteBanner>()->Prepare();
    auto text = [](engine::GameObject* root, const std::string& path) {
        return root->GetTransform()->Find(path)->GetGameObject()->GetComponent<engine::Text>()->GetText();
    };
    EXPECT_EQ(text(banner, "StageCount/Number"), "0");
    Tick(2.5);
    EXPECT_EQ(text(banner, "StageCount/Number"), "1");
    EXPECT_EQ(text(banner, "ParticipantCount/Number"),
              std::to_string(WinStreakEventHelper::GetPersistedData().ParticipantBots.size() + 1));
    engine::GameObject::Destroy(banner);
    int index = 0;
    std::string prefab;
    bool found = false;
    while (FailWarningHelper::FailWarningExists(index, prefab))
        found = found || prefab == "FailWarningPrefabs/FailWarningWinStreakEvent";
    ASSERT_TRUE(found);
    engine::GameObject* warning = engine::Templates::Instantiate("FailWarningPrefabs/FailWarningWinStreakEvent");
    ASSERT_NE(warning, nullptr);
    EXPECT_EQ(text(warning, "Stage"), "1");
    engine::GameObject::Destroy(warning);
}

TEST_F(WinStreakEventScreensTest, AQuitBurstsTheBalloonAndGoesToTheMenuARejectedOfferOnlyBurstsIt) {
    WinStreakEventHelper::StartEvent("");
    ParameterDictionary win{{"level_type", "Normal"}};
    GameEventHubHelper::TriggerEvent(GameEventType::LevelSuccess, win, std::nullopt, std::nullopt, false);
    // A rejected offer: the lose screen, then it closes by itself.
    ParameterDictionary rejected;
    GameEventHubHelper::TriggerEvent(GameEventType::EndGameOfferRejected, rejected, std::nullopt, std::nullopt, false);
    EXPECT_EQ(rejected.TryGet(WinStreakEventHelper::FailedKey)->ToString(), "True");
    EXPECT_EQ(WinStreakEventHelper::GetPersistedData().State, EventState::NotParticipated);
    TickFrames(2);
    auto* screen = test::OpenScreen<WinStreakEventScreen>();
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(test::PartOf(*screen, "Texts/Failed")->ActiveSelf());
    EXPECT_FALSE(test::PartOf(*screen, "ExitButton")->ActiveSelf());
    Tick(3);
    EXPECT_FALSE(screen->isScreenActive);
    EXPECT_EQ(SceneHandler::GetCurrentScene(), SceneType::Menu);
    EXPECT_FALSE(SceneHandler::IsSceneLoadInProgress());

    // A quit: the lose screen, then the menu is loaded anew.
    WinStreakEventHelper::StartEvent("");
    ParameterDictionary quit;
    GameEventHubHelper::TriggerEvent(GameEventType::Quit, quit, std::nullopt, std::nullopt, false);
    EXPECT_EQ(quit.TryGet(WinStreakEventHelper::FailedKey)->ToString(), "True");
    TickFrames(2);
    ASSERT_TRUE(test::IsScreenOpen(ScreenType::WinStreakEventScreen));
    bool menuLoaded = false;
    auto loads = SceneHandler::OnSceneLoad().Subscribe([&](SceneType type) { menuLoaded |= type == SceneType::Menu; });
    for (int i = 0; i < 600 && !menuLoaded; ++i) TickFrames(1);
    EXPECT_TRUE(menuLoaded) << "the interstitial's answer loads the menu";
}

}  // namespace
}  // namespace quorlin
