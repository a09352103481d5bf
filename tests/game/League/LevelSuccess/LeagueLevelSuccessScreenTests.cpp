/*
 * Plays a won level through the level-success screen and checks the reward coins on their way from
 * the grant to the coin bar. The fixture runs the start-up hooks around loading the Game scene;
 * WinLevel then raises the LevelSuccess event with a callback that opens the screen, and taps on
 * the claim or doubling button drive it until LevelSuccessFlowComplete. The coins are watched from
 * two sides: the store, which counts them from the win on, and the coin counters, which learn of
 * them as they are released. Anything a test wants in force at the opening, such as an ad handler
 * or a hidden coin bar, is therefore set before WinLevel.
 */
#include <gtest/gtest.h>

#include "engine/Animator.h"

#include <memory>
#include <string>
#include <vector>

#include "engine/Application.h"
#include "engine/Clock.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Input.h"
#include "engine/SceneManager.h"
#include "engine/Text.h"
#include "engine/Transform.h"
#include "game/Game/Person.h"
#include "game/League/LevelSuccess/LeagueLevelSuccessScreen.h"
#include "game/League/LevelSuccess/LeagueLevelSuccessScreenParameters.h"
#include "game/League/LevelSuccess/LevelSuccessRewardsPlate.h"
#include "game/League/TournamentScreenHelper.h"
#include "game/Modules/Art/CurvedCollect/CurvedCollectRunnerHelper.h"
#include "game/Modules/Feature/Multiplier/MultiplierManager.h"
#include "game/Modules/Monetization/InAppAdvertisementAdapter/AdManagerAdapter.h"
#include "game/Modules/StartupHookRunner.h"
#include "game/Modules/UI/NuboButton.h"
#include "game/Modules/UI/ScreenManager.h"
#include "game/Modules/Utility/Config/ConfigCacheSystem.h"
#include "game/Modules/Utility/Config/ConfigSystem.h"
#include "game/Modules/Utility/GameEventHub/GameEventHubHelper.h"
#include "game/Modules/Utility/Initializer/Initializer.h"
#include "game/Modules/Utility/Inventory/InventoryHelper.h"
#include "game/Modules/Utility/Level/LevelHelper.h"
#include "game/Modules/Utility/SceneHandler/SceneHandler.h"
#include "tests/support/AppFixture.h"
#include "tests/support/BoardHost.h"
#include "tests/support/RecordingAnalyticsPlatform.h"

namespace quorlin {
namespace {

// A multiple of kFlyingCoins, so that a landing releases a whole number of coins. If one of the
// two changes alone, the integer division in the claim test's expected list starts to round.
constexpr int kReward = 40;
constexpr int kFlyingCoins = 8;  // the template's coin flight

// A won level as the level controller ends it: the level system's and the
// features' callbacks came from start-up; the controller's own distribute
// callback grants the coins delayed and opens the screen the ladder names.
class LevelSuccessScreenTest : public test::AppFixture {
protected:
    std::shared_ptr<test::RecordingAnalyticsPlatform> analytics;
    // The handles are kept in the fixture for the length of a test; WinLevel assigns this one, so
    // a second call replaces it.
    GameEventRegistration controller;
    GameEventRegistration flowComplete;
    int flowCompletes = 0;
    // Negative until the flow has ended; a later completion overwrites the time, so it belongs to
    // the latest one.
    double flowCompleteAt = -1;
    std::vector<int> shownCoins;  // what the coin counters were told, in order
    InventoryHelper::TrackerHandle tracker;
    // The base of the expected totals, read back from the store after the seeding instead of being
    // assumed.
    int coinsBefore = 0;

    // The order is that of a real start: hooks before the first scene, the scene and a frame for
    // it, hooks after the first scene, then the initializer. The screen is made by the scene load,
    // so a test body can look it up at once.
    void SetUp() override {
        AppFixture::SetUp();
        // The ad module is left out: these tests answer the facade themselves.
        StartupHookRunner::RunBeforeFirstScene({"AdManager.AddSelf"});
        analytics = test::AddRecordingPlatform();
        engine::SceneManager::LoadScene("Game");
        TickFrames(1);
        StartupHookRunner::RunAfterFirstScene();
        Initializer::Initialize([] {});  // the configuration values the screen reads
        TickFrames(1);
        // This feature decides whether the coins wait for the claim. A fatal failure in SetUp
        // keeps the test body from running, so no test reports a wrong flight when the setting is
        // what differs.
        ASSERT_TRUE(ConfigSystem::GetBool(ConfigKey::LevelSuccessCoinMultiplierEnabled));
        // Set, not added: the claim test expects a single inventory_gain event for the whole run,
        // and that one belongs to the win.
        InventoryHelper::SetInventoryItem(InventoryItemType::Currency1, 100);
        coinsBefore = InventoryHelper::GetInventoryItem(InventoryItemType::Currency1);
        // Counted instead of flagged, so that a second completion shows up as 2.
        flowComplete = GameEventHubHelper::Register(GameEventType::LevelSuccessFlowComplete, nullptr,
                                                    [this](ParameterDictionary&) {
                                                        ++flowCompletes;
                                                        flowCompleteAt = engine::Clock::Time();
                                                    });
    }

    // Stands in for the controller: its callback is registered first, the event is raised with the
    // multiplier, and the counter's tracker joins last, after the callback has opened the screen.
    // The screen is therefore open when this returns.
    void WinLevel(ParameterDictionary parameters = {}) {
        controller = GameEventHubHelper::Register(GameEventType::LevelSuccess, nullptr, [](ParameterDictionary& d) {
            // A missing multiplier, or one that holds no float, counts as 1.0.
            const ParamValue* multiplier = d.TryGet("multiplier_amount");
            LeagueLevelSuccessScreen::ShowForWin(
                {RewardData(InventoryItemType::Currency1, kReward),
                 multiplier && multiplier->TryGet<float>() ? *multiplier->TryGet<float>() : 1.0f,
                 {},
                 "success"});
        });
        // Set on top of the caller's parameters, so a test can add banners to the win but cannot
        // choose its multiplier here.
        parameters.Set("multiplier_amount", MultiplierManager::GetTotalMultiplier());
        GameEventHubHelper::TriggerEvent(GameEventType::LevelSuccess, parameters, std::vector<std::string>{});
        tracker = InventoryHelper::RegisterTracker(InventoryItemType::Currency1,
                                                   [this](int shown) { shownCoins.push_back(shown); });
    }

    // Passing true finds inactive objects too, which is needed because the screen waits hidden
    // until a win. The search is made anew on each call, so after a scene load it gives the new
    // scene's screen; a pointer kept from before would belong to the old one.
    LeagueLevelSuccessScreen* Screen() const {
        auto screens = engine::GameObject::FindObjectsOfType<LeagueLevelSuccessScreen>(true);
        return screens.empty() ? nullptr : screens.front();
    }
    // Needs a screen in the scene. A path that the template does not have gives null.
    engine::GameObject* Part(const std::string& path) const {
        engine::Transform* t = Screen()->GetTransform()->Find(path);
        return t ? t->GetGameObject() : nullptr;
    }
    std::string CoinBarText() const { return Part("CoinBar/Count")->GetComponent<engine::Text>()->GetText(); }

    // A real tap: pointer down and up over the button's picture, through the event system.
    void Tap(const std::string& path) { EXPECT_TRUE(TapImage(Part(path))) << path; }

    // Coins in flight are children of one shared runner object, so its child count tells how many
    // are in the air. A finished flight has to leave it, or the closing checks for 0 would fail.
    size_t FlyingObjects() const { return CurvedCollectRunnerHelper::RunnerObj()->GetTransform()->ChildCount(); }
};

// No win is played here: what is found comes from the scene load in SetUp alone.
TEST_F(LevelSuccessScreenTest, TheGameSceneMakesTheEmptyCompleteScreenInAdvanceHidden) {
    LeagueLevelSuccessScreen* screen = Screen();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->GetName(), "LeagueLeaderboardCompleteScreen_Empty");
    EXPECT_FALSE(screen->GetGameObject()->ActiveSelf());
}

// Follows one claim frame by frame and compares what the counters were told with the store, the
// bar's text and the analytics.
TEST_F(LevelSuccessScreenTest, TheClaimFliesTheCoinsReleasingThemAsTheyLandAndEndsTheFlowOnce) {
    WinLevel();
    ASSERT_TRUE(Screen()->isScreenActive);
    EXPECT_EQ(CoinBarText(), std::to_string(coinsBefore)) << "the granted coins are held back";
    EXPECT_FALSE(Part("Content/Popup/CoinMultiplier")->ActiveSelf()) << "no ad service: no coin doubling";
    const auto* plate = Part("Content/Popup/RewardsPlate")->GetComponent<LevelSuccessRewardsPlate>();
    EXPECT_EQ(plate->CoinEntry()->ShownText(), std::to_string(kReward));
    EXPECT_FALSE(Part("Content/Popup/RewardsPlate/Slot1")->ActiveSelf()) << "no collectibles: only the coin entry";

    Tick(1.2);  // fade-in and the open animation
    EXPECT_EQ(FlyingObjects(), 0u) << "with the x2 feature on, coins wait for the claim";
    // Drops what the counters heard up to now, so that the list holds just the releases of the
    // claim.
    shownCoins.clear();
    Tap("Content/Popup/ClaimButton");

    // One entry per release: the number of coins still in the air at the end of the frame in which
    // the counter was told.
    std::vector<size_t> flyingAtRelease;
    size_t seen = 0;
    // The frame limit ends the loop when the flow does not complete; the assertion after it then
    // fails instead of the run hanging.
    for (int i = 0; i < 600 && flowCompletes == 0; ++i) {
        TickFrames(1);
        // Several coins can land in one frame. Catching up with the seen index adds an entry for
        // each of them, so both lists keep the same length.
        for (; seen < shownCoins.size(); ++seen) flyingAtRelease.push_back(FlyingObjects());
    }
    ASSERT_EQ(flowCompletes, 1);

    // One step of 40 / 8 per landing, the last one bringing the bar to the full amount.
    std::vector<int> expected;
    // With 100 coins before, k = 1 gives 105, k = 2 gives 110 and k = 8 gives 140. Multiplying
    // before dividing makes the last step the full reward.
    for (int k = 1; k <= kFlyingCoins; ++k) expected.push_back(coinsBefore + k * kReward / kFlyingCoins);
    EXPECT_EQ(shownCoins, expected);
    // With true the read leaves out coins that are still held back, so it reaches the full sum at
    // the last release. Without it the win's coins count from the grant on.
    EXPECT_EQ(InventoryHelper::GetInventoryItem(InventoryItemType::Currency1, true), coinsBefore + kReward);
    EXPECT_EQ(CoinBarText(), std::to_string(coinsBefore + kReward));
    ASSERT_EQ(flyingAtRelease.size(), static_cast<size_t>(kFlyingCoins));
    EXPECT_GT(flyingAtRelease.front(), 0u) << "released while coins are still in the air";

    // Two more seconds, in which a late second completion or grant would show.
    Tick(2);
    EXPECT_EQ(flowCompletes, 1);
    EXPECT_EQ(InventoryHelper::GetInventoryItem(InventoryItemType::Currency1), coinsBefore + kReward)
        << "the store rises by the reward once";
    // Releasing held coins is no gain of its own: eight landings, yet one event.
    EXPECT_EQ(analytics->Named("inventory_gain").size(), 1u);
    EXPECT_EQ(FlyingObjects(), 0u);
}

// Takes the time of the last release with a tracker of its own and compares it with the time at
// which the flow ended.
TEST_F(LevelSuccessScreenTest, TheLastLandingAndTheFlowEndAreOneTenthOfASecondApart) {
    WinLevel();
    Tick(1.2);
    double lastRelease = -1;
    InventoryHelper::TrackerHandle watch =
        InventoryHelper::RegisterTracker(InventoryItemType::Currency1, [&](int shown) {
            // The first time the full amount is told counts; later calls with the same number
            // leave it alone.
            if (shown == coinsBefore + kReward && lastRelease < 0) lastRelease = engine::Clock::Time();
        });
    Tap("Content/Popup/ClaimButton");
    Tick(4);
    ASSERT_EQ(flowCompletes, 1);
    // Both times are read on frame ticks, so a gap may come out one frame of 1/60 s off: about
    // 0.083 to 0.117 s passes.
    EXPECT_NEAR(flowCompleteAt - lastRelease, 0.1, 1.0 / 60 + 1e-6);
    // The callback refers to locals of this test, so it has to go before they do.
    InventoryHelper::RemoveTracker(InventoryItemType::Currency1, watch);
}

TEST_F(LevelSuccessScreenTest, WithoutACoinBarTheClaimReleasesTheCoinsAtOnceAndTheFlowGoesOn) {
    // Hidden before the win, so the screen opens with no bar for the coins to fly to.
    Screen()->GetTransform()->Find("CoinBar")->GetGameObject()->SetActive(false);
    WinLevel();
    Tick(1.2);
    Tap("Content/Popup/ClaimButton");
    // Read before any tick: the release happens within the tap itself.
    EXPECT_EQ(InventoryHelper::GetInventoryItem(InventoryItemType::Currency1, true), coinsBefore + kReward);
    Tick(0.3);
    EXPECT_EQ(flowCompletes, 1);
    EXPECT_EQ(FlyingObjects(), 0u);
}

TEST_F(LevelSuccessScreenTest, ASecondClaimChangesNothing) {
    WinLevel();
    Tick(1.2);
    Tap("Content/Popup/ClaimButton");
    // Calls the handler directly instead of tapping, so what is checked is the screen's own guard
    // and not the state of the button.
    Screen()->OnClaimButtonClicked();
    Tick(4);
    EXPECT_EQ(flowCompletes, 1);
    EXPECT_EQ(InventoryHelper::GetInventoryItem(InventoryItemType::Currency1, true), coinsBefore + kReward);
}

// A banner parameter is a pair of priority and template path, and the lower number wins: 0 for the
// trophy beats 1 for the coin. An entry that is no such pair is logged as an error and does not
// keep the others from being considered.
TEST_F(LevelSuccessScreenTest, OnlyTheBannerOfLowestPriorityShows) {
    ParameterDictionary d;
    d.Set("banner_level_race", ParamValue::Json(nlohmann::ordered_json::array({1, "Collect/FlyingCoin"})));
    // The winner is added second, so taking simply the first one would fail.
    d.Set("banner_win_streak_event", ParamValue::Json(nlohmann::ordered_json::array({0, "Collect/FlyingTrophy"})));
    d.Set("banner_broken", "not a pair");
    WinLevel(d);
    EXPECT_EQ(Screen()->BannerCount(), 1u);
    EXPECT_NE(Screen()->GetTransform()->Find("FlyingTrophy"), nullptr);
    EXPECT_EQ(Screen()->GetTransform()->Find("FlyingCoin"), nullptr);
    EXPECT_TRUE(Logs().Contains("banner_broken", engine::LogLevel::Error));
}

// No claim is made, so the release has to come from leaving the scene. Otherwise the store would
// hold coins that the counters were not told of.
TEST_F(LevelSuccessScreenTest, ASceneSwitchBeforeTheClaimStillReleasesTheHeldCoins) {
    WinLevel();
    Tick(1.2);
    SceneHandler::LoadScene(SceneType::Menu, "test", false);
    for (int i = 0; i < 120 && SceneHandler::IsSceneLoadInProgress(); ++i) TickFrames(1);
    EXPECT_EQ(InventoryHelper::GetInventoryItem(InventoryItemType::Currency1, true), coinsBefore + kReward);
}

// The amounts come in already multiplied and the base is worked back from them: 15 / 1.5 = 10,
// while 20 / 1.5 = 13.3 is shown as 14. Multiplying the shown base again gives 15 and 21, so a
// base that was rounded up does not return to the 20 handed in.
TEST_F(LevelSuccessScreenTest, TheCollectiblesOfTheWinTakeTheSlotsInTheirFixedOrder) {
    WinLevel();
    auto* plate = Part("Content/Popup/RewardsPlate")->GetComponent<LevelSuccessRewardsPlate>();
    // A fresh plate: collectibles are placed once per screen object.
    plate->collectibles.clear();
    // The stars are listed first on purpose: the trophies must still get the first slot.
    plate->Prepare(RewardData(InventoryItemType::Currency1, 30),
                   {CollectibleData(CollectibleType::StarCollection, 20), CollectibleData(CollectibleType::Trophy, 15)},
                   1.5f, {});
    ASSERT_EQ(plate->collectibles.size(), 2u);
    EXPECT_EQ(plate->collectibles[0].first, CollectibleType::Trophy);
    auto* trophies = plate->collectibles[0].second.Get();
    auto* stars = plate->collectibles[1].second.Get();
    EXPECT_EQ(trophies->GetName(), "Slot1");
    EXPECT_EQ(trophies->ShownText(), "10") << "15 trophies at x1.5 show their base first";
    EXPECT_EQ(stars->ShownText(), "14");
    EXPECT_EQ(plate->GetTrophyRewardRect(), trophies->GetTargetRect());
    // Two null pointers would pass the comparison above, so null is ruled out here.
    EXPECT_NE(plate->GetTrophyRewardRect(), nullptr);
    trophies->MultiplyAmount();
    stars->MultiplyAmount();
    EXPECT_EQ(trophies->ShownText(), "15");
    EXPECT_EQ(stars->ShownText(), "21") << "the multiplied number is truncated";
}

// The seasonal entry follows the configured form: hats fail at 0 with the
// time-limited icon; hearts have their own icon and fail only below 0.
TEST_F(LevelSuccessScreenTest, TheSeasonalEntryTakesTheLookOfTheConfiguredForm) {
    int form = 0;
    // Reads form by reference, so a case switches the look by assigning it. Other keys get no
    // value here and are left to the remaining sources.
    ConfigSystem::AddConfigValueProvider([&form](ConfigKey key) -> std::optional<std::string> {
        if (key == ConfigKey::SeasonalEventType) return std::to_string(form);
        return std::nullopt;
    });
    WinLevel();
    auto* plate = Part("Content/Popup/RewardsPlate")->GetComponent<LevelSuccessRewardsPlate>();
    struct Case {
        int form;
        float amount;
        const char* state;
        // Tells whether the green back shows. In these cases that depends on an amount above 0 for
        // both forms, while the animator state changes for form 0 alone.
        bool success;
    };
    const Case cases[] = {
        {0, 10, "SeasonalEventSuccess", true},
        {0, 0, "SeasonalEventFail", false},
        {1, 3, "Idle", true},
        {1, 0, "Idle", false},
    };
    for (const Case& c : cases) {
        form = c.form;
        // Without this the value cached for the previous case would still answer.
        ConfigCacheSystem::Clear();
        plate->collectibles.clear();
        ParameterDictionary d{{"seasonal_event_active", true},
                              {"seasonal_event_collection_amount", c.amount},
                              {"seasonal_event_collection_multiplied_amount", c.amount}};
        plate->Prepare(RewardData(InventoryItemType::Currency1, 30),
                       {CollectibleData(CollectibleType::SeasonalEvent, static_cast<int>(c.amount))}, 1.0f, d);
        ASSERT_EQ(plate->collectibles.size(), 1u);
        LevelSuccessReward* entry = plate->collectibles[0].second.Get();
        auto* animator = entry->GetComponent<engine::Animator>();
        ASSERT_NE(animator, nullptr);
        EXPECT_EQ(animator->GetCurrentStateName(), c.state) << c.form << " " << c.amount;
        EXPECT_EQ(Part("Content/Popup/RewardsPlate/Slot1/GreenBack")->ActiveSelf(), c.success) << c.form;
        EXPECT_EQ(entry->GetSpriteForReward(CollectibleType::SeasonalEvent),
                  c.form == 0 ? entry->seasonalEventSprite : entry->seasonalEventValentineSprite);
        // Back to the neutral state, or the form 1 cases, which expect Idle, could read what a
        // form 0 case left behind.
        animator->Play("Idle");
    }
}

TEST_F(LevelSuccessScreenTest, AWatchedAdDoublesTheCoinsOnceAndTheClaimFliesTheDoubledAmount) {
    LevelHelper::SetLevelIndex(5);  // past the x2 offer's open level
    AdManagerAdapter::RegisterAdReadyEvent(ShowAdRequestType::Rewarded, [] { return true; });
    std::vector<std::string> placements;
    // Answers within the call, so the doubled reward can be read right after the tap with no tick
    // between.
    AdManagerAdapter::Register(ShowAdRequestType::Rewarded, [&](const AdCallerInfo& info, auto done) {
        placements.push_back(info.triggerId);
        done(AdShowResult::Success);
    });
    WinLevel();
    ASSERT_TRUE(Part("Content/Popup/CoinMultiplier")->ActiveSelf());
    Tick(1.2);
    Tap("Content/Popup/CoinMultiplier/Button");
    EXPECT_EQ(placements, (std::vector<std::string>{"success_coin_multiplier"}));
    EXPECT_EQ(Screen()->CurrentReward().Amount, 2 * kReward);
    Tick(1.5);  // the card's coins land on the plate
    const auto* plate = Part("Content/Popup/RewardsPlate")->GetComponent<LevelSuccessRewardsPlate>();
    EXPECT_EQ(plate->CoinEntry()->ShownText(), std::to_string(2 * kReward));
    EXPECT_TRUE(Part("Content/Popup/ClaimButton")->GetComponent<NuboButton>()->Interactable());
    EXPECT_EQ(CoinBarText(), std::to_string(coinsBefore)) << "both grants are held back";

    Tap("Content/Popup/ClaimButton");
    Tick(4);
    EXPECT_EQ(flowCompletes, 1);
    EXPECT_EQ(InventoryHelper::GetInventoryItem(InventoryItemType::Currency1), coinsBefore + 2 * kReward);
    EXPECT_EQ(CoinBarText(), std::to_string(coinsBefore + 2 * kReward));
    // Fatal, because the next line reads the second entry. The doubling is a grant of its own with
    // its own source, which makes 100 + 40 + 40.
    ASSERT_EQ(analytics->Named("inventory_gain").size(), 2u);
    EXPECT_EQ(analytics->Named("inventory_gain")[1].parameters.TryGet("source")->ToString(), "CoinMultiplier");
}

// The x2 offer needs something that can pay for it, not a loaded ad: with the
// ad manager registered a press without a loaded ad fails (the ad manager
// shows its toast) and gives the button back; a held ticket pays without any
// ad service.
class LevelSuccessOfferTest : public LevelSuccessScreenTest {
protected:
    // Registers an ad handler that answers with a failure, or hands out tickets, or neither, and
    // checks whether the offer shows. Both are in place before the win because the offer is
    // checked as soon as the screen is open.
    void Check(bool handler, int tickets, bool offered) {
        LevelHelper::SetLevelIndex(5);  // past the x2 offer's open level
        int requests = 0;
        if (handler)
            AdManagerAdapter::Register(ShowAdRequestType::Rewarded, [&](const AdCallerInfo&, auto done) {
                ++requests;
                done(AdShowResult::Failed);
            });
        if (tickets) InventoryHelper::AddInventoryItem(InventoryItemType::SkipAdTicket, tickets, "shop");
        WinLevel();
        ASSERT_EQ(Part("Content/Popup/CoinMultiplier")->ActiveSelf(), offered);
        // Without a handler just the visibility is checked; no ticket is spent here.
        if (!handler) return;
        Tick(1.2);
        Tap("Content/Popup/CoinMultiplier/Button");
        EXPECT_EQ(requests, 1);
        EXPECT_EQ(Screen()->CurrentReward().Amount, kReward);
        EXPECT_TRUE(Part("Content/Popup/CoinMultiplier/Button")->GetComponent<NuboButton>()->Interactable());
        EXPECT_TRUE(Part("Content/Popup/ClaimButton")->GetComponent<NuboButton>()->Interactable());
    }
};

TEST_F(LevelSuccessOfferTest, HiddenWithoutAdServiceOrTicket) { Check(false, 0, false); }
TEST_F(LevelSuccessOfferTest, ShownWithTheAdManagerAndAFailedPressGivesTheButtonBack) { Check(true, 0, true); }
TEST_F(LevelSuccessOfferTest, ShownWithATicketAndNoAdService) { Check(false, 1, true); }

TEST_F(LevelSuccessScreenTest, AFailedAdGrantsNothingAndGivesTheButtonsBack) {
    WinLevel();  // no ad service: every request fails
    Tick(1.2);
    // Called directly, because without an ad service the offer's button is not on the screen to be
    // tapped.
    Screen()->OnCoinMultiplierButtonClicked();
    EXPECT_EQ(Screen()->CurrentReward().Amount, kReward);
    EXPECT_TRUE(Part("Content/Popup/ClaimButton")->GetComponent<NuboButton>()->Interactable());
    // Read without the flag: the win's 40 coins are in the store although nothing has been claimed
    // yet.
    EXPECT_EQ(InventoryHelper::GetInventoryItem(InventoryItemType::Currency1), coinsBefore + kReward);
}

// The road of one win as far as the pieces stand: a level won through taps on
// the board, the hub's LevelSuccess (the level system advances the index), the
// controller's part (coins granted delayed, the screen opened, the next scene
// loaded on LevelSuccessFlowComplete) played here as the controller will, the
// claim through a tap, and the next level's Game scene.
TEST_F(LevelSuccessScreenTest, AWonLevelEndsOnTheCompleteScreenAndLoadsTheNextLevel) {
    auto host = std::make_unique<test::BoardHost>();
    // A 3 by 3 board with its one seat in the middle, at (1, 1), and one person who starts at (2,
    // 0).
    ASSERT_TRUE(host->Load(test::LevelText({"...", ".S.", "..."}, {{{2, 0}, {1, 1}}})));
    Person* walker = host->PersonAt({2, 0});
    const int level = LevelHelper::GetLevelIndex();
    host->Walk({2, 0}, {1, 1});
    Tick(0.6);
    const auto events = host->TakeEvents();
    ASSERT_NE(std::find(events.begin(), events.end(), "SeatCheckComplete"), events.end());
    ASSERT_EQ(walker->seatState(), SeatState::CorrectSeat);

    GameEventRegistration nextScene =
        GameEventHubHelper::Register(GameEventType::LevelSuccessFlowComplete, nullptr, [](ParameterDictionary&) {
            // The index was already advanced by the win, so this compares the level to be played
            // next.
            const bool saga = LevelHelper::GetLevelIndex() >= ConfigSystem::GetInt(ConfigKey::SagaStartLevel);
            SceneHandler::LoadScene(saga ? SceneType::Menu : SceneType::Game, "test", true);
        });
    WinLevel();
    EXPECT_EQ(LevelHelper::GetLevelIndex(), level + 1);
    ASSERT_TRUE(Screen()->isScreenActive);
    // The board goes while its scene is still the current one, before the claim leads to the next
    // load.
    host.reset();

    Tick(1.2);
    Tap("Content/Popup/ClaimButton");
    for (int i = 0; i < 600 && flowCompletes == 0; ++i) TickFrames(1);
    ASSERT_EQ(flowCompletes, 1);
    EXPECT_EQ(InventoryHelper::GetInventoryItem(InventoryItemType::Currency1, true), coinsBefore + kReward);
    // Two waits: the load need not begin in the frame in which the flow ends, and waiting just for
    // its end would then pass at once, with the old scene still there.
    for (int i = 0; i < 600 && !SceneHandler::IsSceneLoadInProgress(); ++i) TickFrames(1);
    for (int i = 0; i < 600 && SceneHandler::IsSceneLoadInProgress(); ++i) TickFrames(1);
    EXPECT_EQ(SceneHandler::GetCurrentScene(), SceneType::Game) << "below the saga's start level the next level plays";
    ASSERT_NE(Screen(), nullptr) << "the new Game scene has its complete screen ready again";
    EXPECT_FALSE(Screen()->isScreenActive);
    EXPECT_EQ(flowCompletes, 1);
    EXPECT_EQ(InventoryHelper::GetInventoryItem(InventoryItemType::Currency1), coinsBefore + kReward);
}

}  // namespace
}  // namespace quorlin
