#include "game/Modules/Monetization/EndGameOffer/EndGameOfferScreen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Slider.h"
#include "engine/Text.h"
#include "engine/Transform.h"
#include "game/Game/GameManager.h"
#include "game/Game/LevelBoard.h"
#include "game/Modules/Feature/WinStreakMultiplier/WinStreakMultiplierBadge.h"
#include "game/Modules/Feature/WinStreakMultiplier/WinStreakMultiplierBar.h"
#include "game/Modules/Feature/WinStreakMultiplier/WinStreakMultiplierManager.h"
#include "game/Modules/GameScenes.h"
#include "game/Modules/Monetization/EndGameOffer/FailWarningHelper.h"
#include "game/Modules/Monetization/InAppAdvertisementAdapter/AdManagerAdapter.h"
#include "game/Modules/Monetization/InAppPurchasing/IAPHelper.h"
#include "game/Modules/Monetization/Lives/LifeScreen.h"
#include "game/Modules/Monetization/Lives/LifeSystemHelper.h"
#include "game/Modules/Monetization/PreBooster/PreBoosterScreen.h"
#include "game/Modules/Monetization/Shop/ShopItem.h"
#include "game/Modules/Monetization/Shop/ShopScreen.h"
#include "game/Modules/UI/NuboButton.h"
#include "game/Modules/UI/ScreenManager.h"
#include "game/Modules/Utility/Config/ConfigSystem.h"
#include "game/Modules/Utility/GameEventHub/GameEventHubHelper.h"
#include "game/Modules/Utility/Inventory/InventoryHelper.h"
#include "game/Modules/Utility/Level/LevelAddressableHelper.h"
#include "game/Modules/Utility/Level/LevelHelper.h"
#include "game/Modules/Utility/Persistence/PersistenceManagerOld.h"
#include "game/Modules/Utility/SceneHandler/SceneHandler.h"
#include "sdk/AdMediation/AdMediationSdk.h"
#include "sdk/Store/StoreSdk.h"
#include "tests/support/BoardHost.h"
#include "tests/support/EconomyFixture.h"
#include "tests/support/ScreenProbe.h"

namespace quorlin {
namespace {

using Cell = Level::GridPos;
using test::LevelText;

// Two passengers a step from their seats: two walks win it.
const std::vector<std::string> kTwoSeats{"S.S", "...", "..."};
const std::vector<test::TestPassenger> kTwoPassengers{{{1, 0}, {0, 0}}, {{1, 2}, {0, 2}}};
constexpr const char* kCoinButton = "EndGameOffer/CoinedContainer/CoinedEGOButton";
constexpr const char* kRewardedButton = "EndGameOffer/RewardedContainer/RewardedEGOButton";
constexpr const char* kNoThanks = "EndGameOffer/ExitButton";
constexpr const char* kRetry = "RetryScreen/RetryContainer/RetryButton";

// The whole program (store and ad stand-ins included) and a fixture level in
// the game scene, played through taps on the manual clock; the offer is
// answered through its buttons.
class EndGameOfferTest : public test::EconomyFixture {
protected:
    void SetUp() override {
        EconomyFixture::SetUp();
        ASSERT_TRUE(StartProgram()) << Logs().AllText();
        // A regeneration period that has just begun: no life comes back meanwhile.
        LifeSystemHelper::RemainingTimeForLifeGain(LifeSystemHelper::_secondsRequiredForLifeGain);
        used = GameEventHubHelper::Register(GameEventType::EndGameOfferUsed, nullptr,
                                            [this](ParameterDictionary& p) { uses.push_back(p); });
        rejected =
            GameEventHubHelper::Register(GameEventType::EndGameOfferRejected, nullptr,
                                         [this](ParameterDictionary&) { hub.push_back("EndGameOfferRejected"); });
        retried = GameEventHubHelper::Register(GameEventType::LevelRetry, nullptr,
                                               [this](ParameterDictionary&) { hub.push_back("LevelRetry"); });
        opened = ScreenManager::OnScreenOpened().Subscribe(
            [this](ScreenType type) { hub.push_back("open " + std::string(ScreenTypeName(type))); });
    }

    GameManager& Play(const std::string& levelText) {
        for (const char* name : {"GameManager", "Main Camera", "GameHud"})
            if (engine::GameObject* old = engine::GameObject::Find(name)) engine::GameObject::DestroyImmediate(old);
        // A board of the test's own: the lessons of the first levels were
        // written for the shipped boards, so they are taken as seen.
        PersistenceManagerOld::SetTutorialShown(1);
        LevelAddressableHelper::SetLevelDataString(levelText);
        GameScenes::BuildGame();
        TickFrames(1);
        return *GameManager::instance();
    }

    void Tap(Cell cell) {
        test::TapCell(*GameManager::instance()->Board(), cell, [this] { TickFrames(1); });
    }
    void Walk(Cell from, Cell to, double settle = 3.0) {
        Tap(from);
        Tap(to);
        Tick(settle);
    }
    // The one-move level lost by its only walk; the offer is open.
    EndGameOfferScreen* LoseOnMoves() {
        Play(LevelText(kTwoSeats, kTwoPassengers, R"({"moveCount": 1})"));
        Walk({1, 0}, {2, 0});
        return test::OpenScreen<EndGameOfferScreen>();
    }
    void Press(const engine::Component& owner, const std::string& path) {
        engine::GameObject* button = test::PartOf(owner, path);
        ASSERT_NE(button, nullptr) << path;
        EXPECT_TRUE(TapImage(button)) << path;
    }
    void WinFromTheLostWalk() {
        Walk({2, 0}, {0, 0});
        Walk({1, 2}, {0, 2});
    }
    static std::string Param(const ParameterDictionary& p, const char* key) {
        const ParamValue* v = p.TryGet(key);
        return v ? v->ToString() : "<absent>";
    }
    std::vector<std::string> EgoUseKeys() const {
        std::vector<std::string> keys;
        const auto* e = analytics->Last("ego_use");
        if (!e) return keys;
        for (const char* k : {"accept_type", "fail_reason", "fail_warning"})
            if (e->parameters.TryGet(k)) keys.push_back(k);
        return keys;
    }
    // Without pre-level boosters a level given up stays on the offer's retry panel
    // (with them the pre-level screen offers the level again).
    static void WithoutPreBoosters() {
        ConfigSystem::AddConfigValueProvider([](ConfigKey key) -> std::optional<std::string> {
            if (key == ConfigKey::PreBoosterEnabled) return "false";
            return std::nullopt;
        });
    }
    void WatchRewarded() {
        ASSERT_TRUE(TickUntil([] { return sdk::AdMediationSdk::IsShowing(); }, 2));
        Tick(5.2);
        sdk::AdMediationSdk::PressClose();
        Tick(0.3);
    }

    std::vector<ParameterDictionary> uses;
    std::vector<std::string> hub;
    GameEventRegistration used, rejected, retried;
    engine::Event<ScreenType>::Handle opened;
};

TEST_F(EndGameOfferTest, ACoinContinueSpendsOnceAndTheResumedLevelIsWon) {
    InventoryHelper::SetInventoryItem(InventoryItemType::Currency1, 2500);
    EndGameOfferScreen* offer = LoseOnMoves();
    ASSERT_NE(offer, nullptr);
    // Attempt 1, EgoRewardedStartAttempt 2: only the coin continue.
    EXPECT_FALSE(test::PartOf(*offer, "EndGameOffer/RewardedContainer")->ActiveSelf());
    // Two quick taps spend the price once.
    test::PressButton(test::PartOf(*offer, kCoinButton));
    test::PressButton(test::PartOf(*offer, kCoinButton));
    TickFrames(1);
    EXPECT_EQ(Coins(), 500);
    ASSERT_EQ(uses.size(), 1u);
    EXPECT_EQ(Param(uses[0], "accept_type"), "Coin");
    EXPECT_EQ(Param(uses[0], "reward_amount"), "5");
    EXPECT_EQ(Param(uses[0], "fail_reason"), "Move");
    EXPECT_EQ(Param(uses[0], "fail_warning"), "");
    EXPECT_EQ(Count("ego_use"), 1);
    EXPECT_EQ(EgoUseKeys(), (std::vector<std::string>{"accept_type", "fail_reason", "fail_warning"}));
    GameManager& gm = *GameManager::instance();
    EXPECT_FALSE(test::IsScreenOpen(ScreenType::EndGameOfferScreen));
    EXPECT_EQ(gm.moveCount(), 5);
    EXPECT_EQ(gm.useCounts.coinedMoveEGOUseCount, 1);
    WinFromTheLostWalk();
    EXPECT_TRUE(gm.IsLevelWon());
}

// With 1,999 coins the coin continue opens the shop (its booster cards
// hidden for this visit); a coin pack bought through the store continues the
// level at once: one purchase, one spend of 2000, one continue.
TEST_F(EndGameOfferTest, ShortOfCoinsTheShopSellsAPackAndTheLevelGoesOn) {
    InventoryHelper::SetInventoryItem(InventoryItemType::Currency1, 1999);
    int purchases = 0;
    auto bought = IAPHelper::SubscribeOnItemBought([&purchases](const IAPTrack&) { ++purchases; });
    EndGameOfferScreen* offer = LoseOnMoves();
    ASSERT_NE(offer, nullptr);
    Press(*offer, kCoinButton);
    ShopScreen* shop = test::OpenScreen<ShopScreen>();
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(ShopScreen::Source(), "ego_Move");
    EXPECT_EQ(Coins(), 1999);
    ASSERT_NE(shop->Item(ShopItemType::BoosterPack1), nullptr);
    EXPECT_FALSE(shop->Item(ShopItemType::BoosterPack1)->GetGameObject()->ActiveSelf());
    ASSERT_NE(shop->Item(ShopItemType::Coin1), nullptr);
    EXPECT_TRUE(shop->Item(ShopItemType::Coin1)->GetGameObject()->ActiveInHierarchy());
    Press(*shop->Item(ShopItemType::Coin1), "Button");
    ASSERT_TRUE(TickUntil([] { return sdk::StoreSdk::IsDialogOpen(); }, 5));
    EXPECT_EQ(sdk::StoreSdk::DialogProductId(), "coin_1");
    ASSERT_TRUE(sdk::StoreSdk::PressBuy());
    ASSERT_TRUE(TickUntil([] { return test::IsScreenOpen(ScreenType::PurchaseSuccess); }, 10));
    EXPECT_TRUE(uses.empty()) << "the level goes on once the player has seen the purchase";
    auto* success = engine::GameObject::Find("PurchaseSuccess");
    ASSERT_NE(success, nullptr);
    Press(*success->GetTransform(), "Panel/OkButton");
    TickFrames(1);
    EXPECT_EQ(purchases, 1);
    EXPECT_EQ(Coins(), 1999 + 1000 - 2000);
    EXPECT_EQ(uses.size(), 1u);
    EXPECT_EQ(Count("ego_use"), 1);
    EXPECT_FALSE(test::IsScreenOpen(ScreenType::ShopScreen));
    EXPECT_FALSE(test::IsScreenOpen(ScreenType::EndGameOfferScreen));
    EXPECT_EQ(GameManager::instance()->moveCount(), 5);
}

// From attempt EgoRewardedStartAttempt (2) the offer also plays on for a
// rewarded advertisement, reported with the coin continue's keys.
TEST_F(EndGameOfferTest, TheAdContinueIsOfferedFromTheSecondAttempt) {
    EndGameOfferScreen* offer = LoseOnMoves();
    ASSERT_NE(offer, nullptr);
    EXPECT_FALSE(test::PartOf(*offer, "EndGameOffer/RewardedContainer")->ActiveSelf());
    offer->HideScreen();
    offer = LoseOnMoves();
    ASSERT_NE(offer, nullptr);
    ASSERT_EQ(LevelHelper::GetLevelAttemptNumber(), 2);
    EXPECT_TRUE(test::PartOf(*offer, "EndGameOffer/RewardedContainer")->ActiveSelf());
    ASSERT_TRUE(TickUntil([] { return AdManagerAdapter::IsAdReady(ShowAdRequestType::Rewarded); }, 5));
    Press(*offer, kRewardedButton);
    WatchRewarded();
    ASSERT_EQ(uses.size(), 1u);
    EXPECT_EQ(Param(uses[0], "accept_type"), "AdWatch");
    EXPECT_EQ(EgoUseKeys(), (std::vector<std::string>{"accept_type", "fail_reason", "fail_warning"}));
    EXPECT_EQ(GameManager::instance()->useCounts.rewardedMoveEGOUseCount, 1);
    WinFromTheLostWalk();
    EXPECT_TRUE(GameManager::instance()->IsLevelWon());
}

// Two applying warnings: each no-thanks shows the next; a continue bought
// while the second is shown names it; without a continue the third press
// gives the level up and shows the retry panel.
TEST_F(EndGameOfferTest, EachNoThanksShowsTheNextWarningThenTheLevelIsGivenUp) {
    LevelHelper::SetLevelIndex(5);  // a life is at stake
    FailWarningHelper::AddFailWarningCheck(
        "LoseLife", [] { return true; }, "also", 10);
    for (bool buy : {true, false}) {
        SCOPED_TRACE(buy ? "bought at the second warning" : "given up");
        uses.clear();
        InventoryHelper::SetInventoryItem(InventoryItemType::Currency1, 2000);
        EndGameOfferScreen* offer = LoseOnMoves();
        ASSERT_NE(offer, nullptr);
        hub.clear();
        // The index stands one past the entry shown; entries of other
        // features that do not apply are passed over.
        std::vector<int> lifeEntries;
        const auto& checks = FailWarningHelper::FailWarningChecks();
        for (size_t i = 0; i < checks.size(); ++i)
            if (checks[i].type == "LoseLife") lifeEntries.push_back(static_cast<int>(i));
        ASSERT_EQ(lifeEntries.size(), 2u);
        Press(*offer, kNoThanks);
        EXPECT_EQ(offer->currentFailWarningIndex(), lifeEntries[0] + 1);
        ASSERT_NE(offer->currentFailWarning(), nullptr);
        Press(*offer, kNoThanks);
        EXPECT_EQ(offer->currentFailWarningIndex(), lifeEntries[1] + 1);
        ASSERT_NE(offer->currentFailWarning(), nullptr);
        EXPECT_EQ(test::PartOf(*offer, "EndGameOffer/WarningParent")->GetTransform()->Children().size(), 1u);
        if (buy) {
            Press(*offer, kCoinButton);
            ASSERT_EQ(uses.size(), 1u);
            EXPECT_EQ(Param(uses[0], "fail_warning"), "FailWarningLoseLife");
            EXPECT_EQ(offer->currentFailWarning(), nullptr);
            continue;
        }
        Press(*offer, kNoThanks);
        // Given up with lives left, the level is offered again on the pre-level screen.
        EXPECT_EQ(hub, (std::vector<std::string>{"open PreBoosterScreen", "EndGameOfferRejected"}));
        EXPECT_TRUE(test::IsScreenOpen(ScreenType::PreBoosterScreen));
        EXPECT_FALSE(test::IsScreenOpen(ScreenType::EndGameOfferScreen));
        EXPECT_FALSE(test::PartOf(*offer, "EndGameOffer")->ActiveSelf());
        EXPECT_TRUE(uses.empty());
        test::OpenScreen<PreBoosterScreen>()->HideScreen();
    }
}

// The last no-thanks asks about the lives without the life this level
// borrowed: with none left the lives screen opens, then the level is given up.
TEST_F(EndGameOfferTest, GivingUpTheLastLifeOpensTheLivesScreen) {
    LevelHelper::SetLevelIndex(5);
    InventoryHelper::SetInventoryItem(InventoryItemType::Life, 1);
    EndGameOfferScreen* offer = LoseOnMoves();
    ASSERT_NE(offer, nullptr);
    EXPECT_EQ(LifeSystemHelper::GetLifeAmount(), 1);
    hub.clear();
    Press(*offer, kNoThanks);  // the life warning
    Press(*offer, kNoThanks);
    EXPECT_EQ(hub, (std::vector<std::string>{"open LifeScreen", "EndGameOfferRejected"}));
    LifeScreen* lives = test::OpenScreen<LifeScreen>();
    ASSERT_NE(lives, nullptr);
    EXPECT_EQ(lives->Source(), "life_fail_retry");
    EXPECT_EQ(LifeSystemHelper::GetLifeAmount(), 0);
    EXPECT_FALSE(test::IsScreenOpen(ScreenType::EndGameOfferScreen));
}

// A retry refused by the lives leaves the retry button pressable again once
// the lives screen has closed.
TEST_F(EndGameOfferTest, ARefusedRetryCanBePressedAgainAfterTheLivesScreen) {
    WithoutPreBoosters();
    LevelHelper::SetLevelIndex(5);
    InventoryHelper::SetInventoryItem(InventoryItemType::Life, 2);
    EndGameOfferScreen* offer = LoseOnMoves();
    ASSERT_NE(offer, nullptr);
    Press(*offer, kNoThanks);
    Press(*offer, kNoThanks);
    ASSERT_TRUE(test::PartOf(*offer, "RetryScreen")->ActiveSelf());
    InventoryHelper::SetInventoryItem(InventoryItemType::Life, 0);  // spent elsewhere meanwhile
    auto* retry = test::PartOf(*offer, "RetryScreen/RetryContainer/RetryButton")->GetComponent<NuboButton>();
    Press(*offer, "RetryScreen/RetryContainer/RetryButton");
    EXPECT_FALSE(retry->Interactable());
    LifeScreen* lives = test::OpenScreen<LifeScreen>();
    ASSERT_NE(lives, nullptr);
    lives->HideScreen();
    EXPECT_TRUE(retry->Interactable());
}

// A streak of three: the offer's first warning is the win-streak
// multiplier's, whose bar stands at stage 3 (no fill on the fail screen);
// giving up loses the streak, and the retry of the panel starts the level
// over with none (a streak held at that press is dropped by the retry itself).
TEST_F(EndGameOfferTest, TheWinStreakWarningShowsItsBarAndARetryStartsTheStreakOver) {
    WithoutPreBoosters();
    LevelHelper::SetLevelIndex(15);
    ASSERT_TRUE(WinStreakMultiplierManager::IsOpen()) << "shipped on from level 12";
    InventoryHelper::SetInventoryItem(InventoryItemType::Life, 3);
    WinStreakMultiplierManager::SetWinStreakSR(3);
    EndGameOfferScreen* offer = LoseOnMoves();
    ASSERT_NE(offer, nullptr);
    Press(*offer, kNoThanks);
    engine::GameObject* warning = offer->currentFailWarning();
    ASSERT_NE(warning, nullptr);
    EXPECT_EQ(warning->GetName(), "FailWarningWinStreakMultiplier");
    EXPECT_EQ(test::PartOf(*warning->GetTransform(), "Badge/Amount")->GetComponent<engine::Text>()->GetText(), "x1.3");
    auto* bar = warning->GetComponentInChildren<WinStreakMultiplierBar>();
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->GetGameObject()->ActiveSelf());
    EXPECT_EQ(bar->StartStreak(), 3);
    EXPECT_EQ(bar->EndStreak(), 3);
    EXPECT_FALSE(bar->IsAfterWin());
    EXPECT_EQ(WinStreakMultiplierBar::Current(), nullptr) << "the fail screen's bar is not the menu's";
    EXPECT_FLOAT_EQ(test::PartOf(*bar, "Slider")->GetComponent<engine::Slider>()->GetValue(), 3.0f / 7);
    EXPECT_EQ(test::PartOf(*bar, "Badge")->GetComponent<WinStreakMultiplierBadge>()->ShownText(), "x1.3");
    EXPECT_EQ(test::PartOf(*bar, "Stages/7")->GetComponent<engine::Text>()->GetText(), "x3");

    Press(*offer, kNoThanks);  // the life
    Press(*offer, kNoThanks);
    ASSERT_TRUE(test::PartOf(*offer, "RetryScreen")->ActiveSelf());
    EXPECT_EQ(WinStreakMultiplierManager::GetWinStreak(), 0) << "given up";
    WinStreakMultiplierManager::SetWinStreakSR(2);
    Press(*offer, kRetry);
    ASSERT_TRUE(TickUntil(
        [] {
            sdk::AdMediationSdk::PressClose();  // an interstitial shown is closed at once
            return SceneHandler::IsSceneLoadInProgress();
        },
        10));
    EXPECT_NE(std::find(hub.begin(), hub.end(), "LevelRetry"), hub.end());
    EXPECT_EQ(WinStreakMultiplierManager::GetWinStreak(), 0);
    EXPECT_FALSE(WinStreakMultiplierManager::IsWarningExist());
}

// "out-of-time": the offer plays on with +15 seconds, the countdown stands
// still at 15 until the next walk, and the level is won within them.
TEST_F(EndGameOfferTest, OutOfTimeIsContinuedWithFifteenSecondsAndWon) {
    InventoryHelper::SetInventoryItem(InventoryItemType::Currency1, 2000);
    GameManager& gm = Play(LevelText(kTwoSeats, kTwoPassengers, R"({"moveCount": 10, "levelTime": 3})"));
    Walk({1, 0}, {2, 0}, 2);
    Tick(2.5);
    EndGameOfferScreen* offer = test::OpenScreen<EndGameOfferScreen>();
    ASSERT_NE(offer, nullptr);
    EXPECT_EQ(offer->failReason(), LevelFailReason::Time);
    auto text = [&](const char* path) { return test::PartOf(*offer, path)->GetComponent<engine::Text>()->GetText(); };
    EXPECT_EQ(text("EndGameOffer/FailHeaderText"), "OUT OF TIME!");
    EXPECT_EQ(text("EndGameOffer/CoinedContainer/CoinedEGOButton/CoinedEndGameOfferButtonText"), "+15 SECONDS");
    Press(*offer, kCoinButton);
    EXPECT_EQ(Param(uses.at(0), "fail_reason"), "Time");
    EXPECT_EQ(gm.useCounts.coinedTimeEGOUseCount, 1);
    EXPECT_EQ(gm.useCounts.coinedMoveEGOUseCount, 0);
    EXPECT_FLOAT_EQ(gm.LevelRemainingTime(), 15.0f);
    Tick(5);
    EXPECT_FLOAT_EQ(gm.LevelRemainingTime(), 15.0f) << "still until the next walk";
    WinFromTheLostWalk();
    EXPECT_TRUE(gm.IsLevelWon());
    EXPECT_GT(gm.LevelRemainingTime(), 0.0f);
}

// The free skip (the skip offered where the ad continue is not) wins the
// level without an advertisement.
TEST_F(EndGameOfferTest, TheFreeSkipWinsWithoutAnAdvertisement) {
    WithoutPreBoosters();
    ConfigSystem::AddConfigValueProvider([](ConfigKey key) -> std::optional<std::string> {
        if (key == ConfigKey::FailSkipStartAttempt) return "1";
        if (key == ConfigKey::EgoRewardedStartAttempt) return "9";
        return std::nullopt;
    });
    EndGameOfferScreen* offer = LoseOnMoves();
    ASSERT_NE(offer, nullptr);
    Press(*offer, kNoThanks);
    EXPECT_TRUE(test::PartOf(*offer, "RetryScreen/FreeSkipContainer")->ActiveSelf());
    EXPECT_FALSE(test::PartOf(*offer, "RetryScreen/SkipContainer")->ActiveSelf());
    EXPECT_FALSE(test::PartOf(*offer, "RetryScreen/HomeContainer")->ActiveSelf());
    const int adStarts = Count("ad_start");
    Press(*offer, "RetryScreen/FreeSkipContainer/FreeSkipButton");
    TickFrames(1);
    EXPECT_TRUE(GameManager::instance()->IsLevelWon());
    EXPECT_EQ(Count("ad_start"), adStarts);
    EXPECT_FALSE(sdk::AdMediationSdk::IsShowing());
}

}  // namespace
}  // namespace quorlin
