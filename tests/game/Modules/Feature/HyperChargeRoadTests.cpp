#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Text.h"
#include "engine/Transform.h"
#include "game/Game/GameManager.h"
#include "game/League/LevelSuccess/LeagueLevelSuccessScreen.h"
#include "game/Modules/Feature/HyperCharge/HyperChargeActivationScreen.h"
#include "game/Modules/Feature/HyperCharge/HyperChargeButton.h"
#include "game/Modules/Feature/HyperCharge/HyperChargeHelper.h"
#include "game/Modules/Feature/HyperCharge/HyperChargeProgressVisual.h"
#include "game/Modules/Feature/HyperCharge/HyperChargeScreen.h"
#include "game/Modules/Feature/HyperCharge/PlayButtonHyperChargeExtension.h"
#include "game/Modules/Feature/Multiplier/MultiplierPopUp.h"
#include "game/Modules/GameScenes.h"
#include "game/Modules/Monetization/EndGameOffer/EndGameOfferScreen.h"
#include "game/Modules/Monetization/Lives/LifeSystemHelper.h"
#include "game/Modules/UI/ScreenManager.h"
#include "game/Modules/Utility/Config/ConfigCacheSystem.h"
#include "game/Modules/Utility/Config/ConfigSystem.h"
#include "game/Modules/Utility/Level/LevelAddressableHelper.h"
#include "game/Modules/Utility/Level/LevelHelper.h"
#include "game/Modules/Utility/MenuFlow/MenuFlowManagerBase.h"
#include "game/Modules/Utility/Persistence/PersistenceManagerOld.h"
#include "game/Modules/Utility/SceneHandler/SceneHandler.h"
#include "sdk/AdMediation/AdMediationSdk.h"
#include "tests/support/BoardHost.h"
#include "tests/support/DailyRewardClaimed.h"
#include "tests/support/EconomyFixture.h"
#include "tests/support/ScreenProbe.h"
#include "tests/support/ShippedContent.h"
#include "tests/support/TournamentLadder.h"

namespace quorlin {
namespace {

using Cell = Level::GridPos;
using H = HyperChargeHelper;

// Two passengers a step from their seats: two walks win it.
const std::vector<std::string> kTwoSeats{"S.S", "...", "..."};
const std::vector<test::TestPassenger> kTwoPassengers{{{1, 0}, {0, 0}}, {{1, 2}, {0, 2}}};

// The whole program on the manual clock with hypercharge switched on (open
// level 10) and no pre-level boosters (a given-up level stays on the
// offer's retry panel); fixture levels played through taps.
class HyperChargeRoadTest : public test::EconomyFixture {
protected:
    void SetUp() override {
        EconomyFixture::SetUp();
        test::LadderStartedBefore();
        test::DailyRewardClaimedToday();
        ASSERT_TRUE(StartProgram()) << Logs().AllText();
        ASSERT_TRUE(test::StartShippedContent([this] { TickFrames(1); }));
        ConfigSystem::AddConfigValueProvider([](ConfigKey key) -> std::optional<std::string> {
            if (key == ConfigKey::HyperchargeEnabled) return "true";
            if (key == ConfigKey::PreBoosterEnabled) return "false";
            // Nor the win streak's free pre-boosters: the twelve wins would
            // give the one-move level its Extra Moves, and one walk would not lose it.
            if (key == ConfigKey::WinStreakPreBoosterEnabled) return "false";
            return std::nullopt;
        });
        ConfigCacheSystem::Clear();
        // The lessons of the first levels were written for the shipped boards.
        PersistenceManagerOld::SetTutorialShown(1);
        PersistenceManagerOld::SetSwapTutorialShown();
    }

    GameManager& Play(const std::string& levelText) {
        for (const char* name : {"GameManager", "Main Camera", "GameHud"})
            if (engine::GameObject* old = engine::GameObject::Find(name)) engine::GameObject::DestroyImmediate(old);
        LevelAddressableHelper::SetLevelDataString(levelText);
        GameScenes::BuildGame();
        TickFrames(1);
        Tick(1.5);
        return *GameManager::instance();
    }
    void Walk(Cell from, Cell to) {
        test::TapCell(*GameManager::instance()->Board(), from, [this] { TickFrames(1); });
        test::TapCell(*GameManager::instance()->Board(), to, [this] { TickFrames(1); });
        Tick(3);
    }
    // The fixture level won by its two walks; the level-complete screen is open.
    LeagueLevelSuccessScreen* WinByTaps() {
        Play(test::LevelText(kTwoSeats, kTwoPassengers, R"({"moveCount": 5, "rewardCoins": 10})"));
        Walk({1, 0}, {0, 0});
        Walk({1, 2}, {0, 2});
        EXPECT_TRUE(GameManager::instance()->IsLevelWon());
        return test::OpenScreen<LeagueLevelSuccessScreen>();
    }
    bool Press(const engine::Component& owner, const char* path) { return TapImage(test::PartOf(owner, path)); }
    // An interstitial that shows on the way is closed.
    void WaitForScene(SceneType scene) {
        for (int i = 0; i < 900 && (SceneHandler::IsSceneLoadInProgress() || SceneHandler::GetCurrentScene() != scene);
             ++i) {
            TickFrames(1);
            if (sdk::AdMediationSdk::IsShowing()) sdk::AdMediationSdk::PressClose();
        }
        ASSERT_EQ(SceneHandler::GetCurrentScene(), scene);
    }
    // Frames of the menu until `screen` is open; the day's x2 pop-up, should
    // the level's rhythm bring it, is closed on the way.
    template <class T>
    T* RunMenuUntilOpen(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
            TickFrames(1);
            if (T* open = test::OpenScreen<T>()) return open;
            if (auto* popup = test::OpenScreen<MultiplierPopUp>()) popup->HideScreen();
        }
        return nullptr;
    }
};

TEST_F(HyperChargeRoadTest, TwelveWinsByTapsOpenTheActivationScreenAndARetryEndsTheCharge) {
    // A player of level 20, past a scene change there.
    LevelHelper::SetLevelIndex(20);
    ConfigCacheSystem::Clear();
    SceneHandler::TestSeam::RaiseSceneUnload(SceneType::Menu);
    ASSERT_TRUE(H::IsOpen());

    for (int win = 1; win <= 11; ++win) {
        SCOPED_TRACE("win " + std::to_string(win));
        LeagueLevelSuccessScreen* complete = WinByTaps();
        ASSERT_NE(complete, nullptr);
        EXPECT_EQ(H::CumulativeWinCount(), win);
        EXPECT_FALSE(H::IsHyperChargeActive());
        complete->HideScreen();
    }
    EXPECT_EQ(LevelHelper::GetLevelIndex(), 31);

    // The twelfth is claimed and the menu follows.
    LeagueLevelSuccessScreen* complete = WinByTaps();
    ASSERT_NE(complete, nullptr);
    EXPECT_EQ(H::CumulativeWinCount(), 12);
    ASSERT_TRUE(Press(*complete, "Content/Popup/ClaimButton"));
    WaitForScene(SceneType::Menu);
    TickFrames(2);
    auto* button = engine::GameObject::FindObjectOfType<HyperChargeButton>();
    ASSERT_NE(button, nullptr);
    ASSERT_NE(button->ProgressVisual(), nullptr);
    EXPECT_EQ(button->ProgressVisual()->ShownText(), "11/12");
    auto* activation = RunMenuUntilOpen<HyperChargeActivationScreen>(20);
    ASSERT_NE(activation, nullptr) << "the activation screen opens in the menu after the twelfth win";
    EXPECT_EQ(button->ProgressVisual()->ShownText(), "12/12");
    auto* playButton = engine::GameObject::FindObjectOfType<PlayButtonHyperChargeExtension>();
    ASSERT_NE(playButton, nullptr);
    EXPECT_FALSE(playButton->AreEffectsOn());
    ASSERT_TRUE(Press(*activation, "ContinueButton"));
    Tick(4);
    EXPECT_EQ(button->ProgressVisual()->ShownText(), "Active");
    EXPECT_TRUE(playButton->AreEffectsOn());
    EXPECT_TRUE(H::IsHyperChargeActive());

    // A level lost on moves: the end-game offer names Hypercharge among what
    // giving up loses, and the retry ends the charge.
    SceneHandler::LoadScene(SceneType::Game, "test", false);
    WaitForScene(SceneType::Game);
    Play(test::LevelText(kTwoSeats, kTwoPassengers, R"({"moveCount": 1})"));
    Walk({1, 0}, {2, 0});
    auto* offer = test::OpenScreen<EndGameOfferScreen>();
    ASSERT_NE(offer, nullptr);
    std::vector<std::string> warnings;
    for (int press = 0; press < 8 && !test::PartOf(*offer, "RetryScreen")->ActiveSelf(); ++press) {
        ASSERT_TRUE(Press(*offer, "EndGameOffer/ExitButton"));
        if (engine::GameObject* warning = offer->currentFailWarning()) warnings.push_back(warning->GetName());
        if (offer->currentFailWarning() && warnings.back().find("HyperCharge") != std::string::npos) {
            // The warning's charge reads "Active".
            auto* visual = offer->currentFailWarning()->GetComponentInChildren<HyperChargeProgressVisual>();
            ASSERT_NE(visual, nullptr);
            TickFrames(2);
            EXPECT_EQ(visual->ShownText(), "Active");
        }
    }
    bool named = false;
    for (const std::string& w : warnings) named = named || w.find("FailWarningHyperCharge") != std::string::npos;
    EXPECT_TRUE(named) << "the Hypercharge warning is shown before the level is given up";
    ASSERT_TRUE(test::PartOf(*offer, "RetryScreen")->ActiveSelf());
    EXPECT_EQ(H::CumulativeWinCount(), 0) << "giving up the level ends the charge";
    ASSERT_TRUE(Press(*offer, "RetryScreen/RetryContainer/RetryButton"));
    Tick(2);
    EXPECT_EQ(H::CumulativeWinCount(), 0);
    EXPECT_FALSE(H::IsHyperChargeActive());
    WaitForScene(SceneType::Game);

    // The next menu offers the information screen again, at 0/12.
    SceneHandler::LoadScene(SceneType::Menu, "test", false);
    WaitForScene(SceneType::Menu);
    auto* info = RunMenuUntilOpen<HyperChargeScreen>(10);
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(test::PartOf(*info, "InfoText")->GetComponent<engine::Text>()->GetText(),
              "Beat 12 levels to activate the Hypercharge!");
}

}  // namespace
}  // namespace quorlin
