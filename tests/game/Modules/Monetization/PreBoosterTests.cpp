/*
 * Follows pre-boosters from the parsing of their records, through choosing and buying them on the
 * pre-level screen, to a level started with what was spent. Apart from the parsing test, the tests
 * press the running program's buttons and compare the parts shown with the selection and inventory
 * behind the static helpers. The selection outlives a single screen, so tests set level and
 * holdings before opening one, and close it or reset the selection between cases. The test itself
 * stands in for the store that grants a pack and for the player who closes an interstitial.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Text.h"
#include "engine/Transform.h"
#include "game/Game/GameManager.h"
#include "game/Game/LevelBoard.h"
#include "game/Game/PreBoosterInGame.h"
#include "game/Modules/Monetization/InAppAdvertisementAdapter/AdManagerAdapter.h"
#include "game/Modules/Monetization/InAppPurchasing/IAPHelper.h"
#include "game/Modules/Monetization/PreBooster/PreBoosterButton.h"
#include "game/Modules/Monetization/PreBooster/PreBoosterHelper.h"
#include "game/Modules/Monetization/PreBooster/PreBoosterPurchaseScreen.h"
#include "game/Modules/Monetization/PreBooster/PreBoosterScreen.h"
#include "game/Modules/Monetization/Shop/ShopScreen.h"
#include "game/Modules/UI/NuboButton.h"
#include "game/Modules/UI/ScreenManager.h"
#include "game/Modules/Utility/Config/ConfigCacheSystem.h"
#include "game/Modules/Utility/Config/ConfigSystem.h"
#include "game/Modules/Utility/GameEventHub/GameEventHubHelper.h"
#include "game/Modules/Utility/Inventory/InventoryHelper.h"
#include "game/Modules/Utility/Level/LevelHelper.h"
#include "game/Modules/Utility/Persistence/PersistenceManager.h"
#include "game/Modules/Utility/SceneHandler/SceneHandler.h"
#include "sdk/AdMediation/AdMediationSdk.h"
#include "sdk/CrashReporter/CrashReporter.h"
#include "tests/game/Modules/Monetization/PreBoosterScreenFixture.h"
#include "tests/support/EconomyFixture.h"
#include "tests/support/ScreenProbe.h"
#include "tests/support/ShippedContent.h"

namespace quorlin {
namespace {

using P = PreBoosterType;
using Selection = std::vector<PreBoosterType>;

// The whole record must come back field by field, while a broken one must give no value and leave
// a message in the error text.
TEST(PreBoosterDataTest, ReadsAWholeRecordAndRefusesABrokenOne) {
    std::string error;
    const auto data = PreBoosterData::Parse(
        R"({"Type": 1, "Price": 400, "PurchaseRewardAmount": 2, "BoosterName": "Free Swap",
            "BoosterDescription": "One swap", "OpenLevel": 10})",
        error);
    ASSERT_TRUE(data.has_value()) << error;
    // The types count from 0, so the number 1 in the record is the second pre-booster.
    EXPECT_EQ(data->Type, P::PreBooster2);
    EXPECT_EQ(data->Price, 400);
    EXPECT_EQ(data->PurchaseRewardAmount, 2);
    EXPECT_EQ(data->BoosterName, "Free Swap");
    EXPECT_EQ(data->OpenLevel, 10);
    // Each text breaks one rule: an array in place of an object, missing fields, a type past the
    // last one (2), a negative price, and a purchase that would grant nothing.
    for (const char* broken :
         {"[]", R"({"Type": 1})", R"({"Type": 3, "Price": 1, "PurchaseRewardAmount": 1, "BoosterName": "",
                                      "BoosterDescription": "", "OpenLevel": 1})",
          R"({"Type": 0, "Price": -5, "PurchaseRewardAmount": 1, "BoosterName": "", "BoosterDescription": "",
              "OpenLevel": 1})",
          R"({"Type": 0, "Price": 5, "PurchaseRewardAmount": 0, "BoosterName": "", "BoosterDescription": "",
              "OpenLevel": 1})"}) {
        // Emptied on each pass, so that a message left by the previous text cannot satisfy the
        // check below.
        error.clear();
        EXPECT_FALSE(PreBoosterData::Parse(broken, error).has_value()) << broken;
        EXPECT_FALSE(error.empty()) << broken;
    }
}

// The shipped program; the pre-level screen's buttons by type.
class PreBoosterTest : public test::PreBoosterScreenFixture {
protected:
    // The type's number is the index into the screen's list, so the list has to keep the order of
    // the enum.
    static PreBoosterButton* Button(PreBoosterScreen& screen, P type) {
        return screen.preBoosterButtons().at(static_cast<size_t>(type)).Get();
    }
    // Sets the count outright instead of adding to it, so the result does not depend on what was
    // held before.
    static void Hold(P type, int count) {
        InventoryHelper::SetInventoryItem(PreBoosterHelper::PreBoosterTypeToInventoryType(type), count);
    }
    static int Held(P type) {
        return InventoryHelper::GetInventoryItem(PreBoosterHelper::PreBoosterTypeToInventoryType(type));
    }
};

TEST_F(PreBoosterTest, TheSelectionListsEachTypeOnceAndLivesForTheNextScene) {
    PreBoosterHelper::UpdateSelectionPreBooster(P::PreBooster2, true);
    PreBoosterHelper::UpdateSelectionPreBooster(P::PreBooster1, true);
    PreBoosterHelper::UpdateSelectionPreBooster(P::PreBooster2, true);
    // Adding the second type again neither repeats it nor moves it: 2, 1, 2 gives {2, 1}, in the
    // order of the first choice.
    EXPECT_EQ(PreBoosterHelper::GetSelectedPreBoosters(), (Selection{P::PreBooster2, P::PreBooster1}));
    // Deselecting a type that was not chosen changes nothing, so after the next line only the
    // first type is left.
    PreBoosterHelper::UpdateSelectionPreBooster(P::PreBooster3, false);
    PreBoosterHelper::UpdateSelectionPreBooster(P::PreBooster2, false);
    EXPECT_EQ(PreBoosterHelper::GetSelectedPreBoosters(), Selection{P::PreBooster1});
    EXPECT_TRUE(PreBoosterHelper::IsPreBoosterSelected(P::PreBooster1));
    EXPECT_FALSE(PreBoosterHelper::IsPreBoosterSelected(P::PreBooster2));
    EXPECT_TRUE(PreBoosterHelper::GetSelectedPreBoostersInGameScene().empty()) << "not yet handed to a scene";
    PreBoosterHelper::ResetSelectedPreBoosters();
    EXPECT_TRUE(PreBoosterHelper::GetSelectedPreBoosters().empty());
    // The shipped three open at 8, 10 and 12, where Extra Moves, the swap and the teleport can apply.
    for (auto [type, open] : {std::pair{P::PreBooster1, 8}, {P::PreBooster2, 10}, {P::PreBooster3, 12}}) {
        const PreBoosterData* data = PreBoosterHelper::GetPreBoosterData(type);
        ASSERT_NE(data, nullptr);
        EXPECT_EQ(data->Type, type);
        EXPECT_EQ(data->OpenLevel, open);
        EXPECT_GT(data->Price, 0);
    }
}

// The levels lie around the open levels 8, 10 and 12: 7 comes before all of them, 9 and 11 fall
// between two, and 12 shows that the open level itself already counts as unlocked.
TEST_F(PreBoosterTest, EachButtonIsLockedBelowItsOpenLevelAndIgnoresTaps) {
    // lockOnly stands for the part shown while no pre-booster is open yet; locked holds the
    // expected state of each button by type number.
    struct Case {
        int level;
        bool lockOnly;
        std::vector<bool> locked;
    };
    SwitchTo(SceneType::Menu, 7);
    for (const Case& c : {Case{7, true, {true, true, true}}, Case{9, false, {false, true, true}},
                          Case{11, false, {false, false, true}}, Case{12, false, {false, false, false}}}) {
        SCOPED_TRACE(c.level);
        // The menu is loaded once, before the loop; each case only changes the level index and
        // opens the screen anew, which then shows that level.
        LevelHelper::SetLevelIndex(c.level);
        PreBoosterScreen* screen = Open();
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(Shown(*screen, "Panel/LockOnly"), c.lockOnly);
        EXPECT_EQ(TextOf(*screen, "Panel/LevelText"), "Level " + std::to_string(c.level));
        EXPECT_TRUE(Shown(*screen, "Panel/MenuOnly"));
        EXPECT_FALSE(Shown(*screen, "Panel/LevelFailOnly"));
        EXPECT_TRUE(Shown(*screen, "Panel/WinStreakPanel")) << "the win-streak panel is shipped on";
        for (int i = 0; i < 3; ++i) {
            PreBoosterButton* button = Button(*screen, static_cast<P>(i));
            ASSERT_NE(button, nullptr);
            EXPECT_EQ(button->isLocked(), c.locked[i]) << i;
            EXPECT_EQ(Shown(*button, "Locked"), c.locked[i]) << i;
            // The lock text is checked on open buttons too. 8 + 2 * i gives 8, 10 and 12, the
            // shipped open levels.
            EXPECT_EQ(TextOf(*button, "Locked/Text"), "LEVEL " + std::to_string(8 + 2 * i));
            // No amounts are set in this test, so the pick relies on pre-boosters already held:
            // with none held, a tap on an open button leads to the purchase screen instead.
            test::PressButton(button->GetGameObject());
            EXPECT_EQ(PreBoosterHelper::IsPreBoosterSelected(static_cast<P>(i)), !c.locked[i]) << i;
        }
        Press(*screen, "Panel/CloseButton");
        EXPECT_FALSE(test::IsScreenOpen(ScreenType::PreBoosterScreen));
        EXPECT_TRUE(PreBoosterHelper::GetSelectedPreBoosters().empty()) << "close forgets the choice";
    }
}

// Uses two buttons on one screen: the first type is held and toggles, the second is missing and
// has to be bought. The choice of the first must survive the trip to the purchase screen and back.
TEST_F(PreBoosterTest, AHeldOneTogglesAMissingOneIsBoughtForCoinsAndComesBackSelected) {
    SwitchTo(SceneType::Menu, 13);
    Hold(P::PreBooster1, 2);
    Hold(P::PreBooster2, 0);
    PreBoosterScreen* screen = Open();
    ASSERT_NE(screen, nullptr);
    PreBoosterButton* extraMoves = Button(*screen, P::PreBooster1);
    EXPECT_TRUE(Shown(*extraMoves, "Count"));
    EXPECT_EQ(TextOf(*extraMoves, "Count/Text"), "2");
    EXPECT_TRUE(Shown(*extraMoves, "Deselected"));
    test::PressButton(extraMoves->GetGameObject());
    EXPECT_TRUE(Shown(*extraMoves, "Selected"));
    EXPECT_FALSE(Shown(*extraMoves, "Deselected"));
    EXPECT_EQ(PreBoosterHelper::GetSelectedPreBoosters(), Selection{P::PreBooster1});
    test::PressButton(extraMoves->GetGameObject());
    EXPECT_TRUE(PreBoosterHelper::GetSelectedPreBoosters().empty());
    // The third tap leaves the first type chosen, which the selection compared at the end of the
    // test depends on.
    test::PressButton(extraMoves->GetGameObject());

    // None held: the purchase screen, with the pre-level screen out of the way.
    PreBoosterButton* swap = Button(*screen, P::PreBooster2);
    EXPECT_TRUE(Shown(*swap, "Add"));
    EXPECT_FALSE(Shown(*swap, "Count"));
    test::PressButton(swap->GetGameObject());
    PreBoosterPurchaseScreen* purchase = test::OpenScreen<PreBoosterPurchaseScreen>();
    ASSERT_NE(purchase, nullptr);
    EXPECT_FALSE(test::IsScreenOpen(ScreenType::PreBoosterScreen));
    // The expected texts come from the loaded record, so a changed price or description in the
    // content does not break the test.
    const PreBoosterData& data = *PreBoosterHelper::GetPreBoosterData(P::PreBooster2);
    EXPECT_EQ(TextOf(*purchase, "Panel/Name"), data.BoosterName);
    EXPECT_EQ(TextOf(*purchase, "Panel/Descriptions/Text"), data.BoosterDescription);
    EXPECT_EQ(TextOf(*purchase, "Panel/Count"), "x" + std::to_string(data.PurchaseRewardAmount));
    EXPECT_EQ(TextOf(*purchase, "Panel/PurchaseButton/Price"), std::to_string(data.Price));

    // With five coins more than the price, a balance of exactly 5 afterwards shows that the price
    // was taken once.
    InventoryHelper::SetInventoryItem(InventoryItemType::Currency1, data.Price + 5);
    Press(*purchase, "Panel/PurchaseButton");
    TickFrames(1);
    EXPECT_EQ(Coins(), 5);
    EXPECT_EQ(Held(P::PreBooster2), data.PurchaseRewardAmount);
    EXPECT_FALSE(test::IsScreenOpen(ScreenType::PreBoosterPurchaseScreen));
    ASSERT_TRUE(test::IsScreenOpen(ScreenType::PreBoosterScreen));
    // This button was fetched before the purchase, so the check also needs the pre-level screen to
    // come back as the same object, not as a new one.
    EXPECT_TRUE(Shown(*swap, "Selected"));
    EXPECT_EQ(PreBoosterHelper::GetSelectedPreBoosters(), (Selection{P::PreBooster1, P::PreBooster2}));
    ASSERT_NE(analytics->Last("inventory_gain"), nullptr);
}

// Each case starts with 10 coins, too few for the price, so the purchase button leads to the shop.
// The cases differ in what the shop sells, and so in how the interrupted buy ends.
TEST_F(PreBoosterTest, ShortOfCoinsTheShopOpensAndItsPurchaseEndsTheBuy) {
    SwitchTo(SceneType::Menu, 13);
    Hold(P::PreBooster3, 0);
    const PreBoosterData& data = *PreBoosterHelper::GetPreBoosterData(P::PreBooster3);
    // coinsAfterShop is the balance the test sets in the store's place; coinsLeft and held are
    // what must remain once the purchase screen has reacted to it.
    struct Case {
        const char* what;
        std::vector<RewardData> bought;
        int coinsAfterShop;
        int coinsLeft, held;
        bool backOnThePreLevelScreen;
    };
    // In the first case the price comes off 1000 coins and one pre-booster is granted. In the
    // second the pack already brought 3, so the 10 coins stay and no price is charged. In the
    // third 10 + 50 = 60 coins are still below the price, so nothing is taken.
    const std::vector<Case> cases{
        {"a coin pack pays the price afterwards",
         {{InventoryItemType::Currency1, 1000}},
         1000,
         1000 - data.Price,
         1,
         true},
        {"a pack holding the pre-booster only selects it", {{InventoryItemType::PreBooster3, 3}}, 10, 10, 3, true},
        {"still short: nothing granted, the screen stays", {{InventoryItemType::Currency1, 50}}, 60, 60, 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Hold(P::PreBooster3, 0);
        // Without a fresh selection, a pick left by one case could satisfy the check of the next.
        PreBoosterHelper::ResetSelectedPreBoosters();
        InventoryHelper::SetInventoryItem(InventoryItemType::Currency1, 10);
        PreBoosterScreen* screen = Open();
        ASSERT_NE(screen, nullptr);
        test::PressButton(Button(*screen, P::PreBooster3)->GetGameObject());
        PreBoosterPurchaseScreen* purchase = test::OpenScreen<PreBoosterPurchaseScreen>();
        ASSERT_NE(purchase, nullptr);
        Press(*purchase, "Panel/PurchaseButton");
        ASSERT_TRUE(test::IsScreenOpen(ScreenType::ShopScreen));
        EXPECT_EQ(ShopScreen::Source(), "pre_booster");
        // The store granted the pack and told its listeners; the shop then calls back.
        for (const RewardData& reward : c.bought)
            if (reward.Type != InventoryItemType::Currency1) InventoryHelper::AddInventoryItem(reward, "test");
        // Coin rewards are skipped in the loop above because the balance is set outright here; the
        // first case therefore has 1000 coins, not 1010.
        InventoryHelper::SetInventoryItem(InventoryItemType::Currency1, c.coinsAfterShop);
        IAPTrack track;
        track.BoughtItem.Rewards = c.bought;
        IAPHelper::TriggerOnItemBought(track);
        test::OpenScreen<ShopScreen>()->HideScreen();
        // Nothing was bought through the shop's own buttons, so the test makes the shop's callback
        // itself, after the grant, the event and the closing of the shop.
        purchase->OnShopPurchaseComplete();
        TickFrames(1);
        EXPECT_EQ(Coins(), c.coinsLeft);
        EXPECT_EQ(Held(P::PreBooster3), c.held);
        EXPECT_EQ(PreBoosterHelper::IsPreBoosterSelected(P::PreBooster3), c.backOnThePreLevelScreen);
        EXPECT_EQ(test::IsScreenOpen(ScreenType::PreBoosterScreen), c.backOnThePreLevelScreen);
        EXPECT_EQ(test::IsScreenOpen(ScreenType::PreBoosterPurchaseScreen), !c.backOnThePreLevelScreen);
        // After a refused buy the purchase screen is still open, and closing it leads back to the
        // pre-level screen. Either way the case ends with that screen to close, ready for the next
        // one.
        if (!c.backOnThePreLevelScreen) Press(*purchase, "Panel/CloseButton");
        ASSERT_TRUE(test::IsScreenOpen(ScreenType::PreBoosterScreen));
        Press(*test::OpenScreen<PreBoosterScreen>(), "Panel/CloseButton");
    }
}

// Play spends one of each chosen pre-booster that is still held and starts
// the level with those: Extra Moves adds three moves, the free swap shows on
// the bar and its banner; one chosen and then lost stays behind.
TEST_F(PreBoosterTest, PlaySpendsTheChoiceAndTheLevelStartsWithWhatWasSpent) {
    SwitchTo(SceneType::Menu, 13);
    Hold(P::PreBooster1, 1);
    Hold(P::PreBooster2, 1);
    Hold(P::PreBooster3, 1);
    PreBoosterScreen* screen = Open();
    ASSERT_NE(screen, nullptr);
    for (P type : {P::PreBooster1, P::PreBooster2, P::PreBooster3})
        test::PressButton(Button(*screen, type)->GetGameObject());
    // Changed after the pick, so the third type is chosen but has none left when Play comes to
    // spend it.
    Hold(P::PreBooster3, 0);  // spent elsewhere meanwhile
    // Remembered to show at the end that a start with pre-boosters neither adds nor uses up a
    // stored Booster1.
    const int boosters = InventoryHelper::GetInventoryItem(InventoryItemType::Booster1);
    Press(*screen, "Panel/PlayButton");
    // Play is disabled by its first press, so a second tap cannot spend the choice again.
    EXPECT_FALSE(test::PartOf(*screen, "Panel/PlayButton")->GetComponent<NuboButton>()->Interactable());
    EXPECT_EQ(Held(P::PreBooster1), 0);
    EXPECT_EQ(Held(P::PreBooster2), 0);
    EXPECT_TRUE(Logs().Contains("no PreBooster3 left to spend", engine::LogLevel::Warning));
    WaitForSwitch();
    EXPECT_EQ(SceneHandler::GetSceneLoadParameter<int>("LevelIndex", -1), 13);
    EXPECT_EQ(SceneHandler::GetCurrentScene(), SceneType::Game);
    EXPECT_EQ(sdk::CrashReporter::CustomKey("SceneLoadSource"), "PreBooster Menu");
    // Three were chosen but two could be spent, and the scene receives just those two.
    EXPECT_EQ(PreBoosterHelper::GetSelectedPreBoostersInGameScene(), (Selection{P::PreBooster1, P::PreBooster2}));
    GameManager* gm = GameManager::instance();
    ASSERT_NE(gm, nullptr);
    ASSERT_TRUE(gm->Board()->IsLoaded());
    // The expected count builds on the loaded level's own moves: a level of 20 would start with
    // 23.
    EXPECT_EQ(gm->moveCount(), gm->Board()->curLevel().moveCount + PreBoosterInGame::kExtraMoves);
    engine::GameObject* hud = engine::GameObject::Find("GameHud");
    ASSERT_NE(hud, nullptr);
    auto banner = [hud](const char* name) {
        return hud->GetTransform()->Find(std::string("PreBoosters/") + name + "/Banner")->GetGameObject()->ActiveSelf();
    };
    EXPECT_TRUE(banner("PreBooster1"));
    EXPECT_TRUE(banner("PreBooster2"));
    EXPECT_FALSE(banner("PreBooster3"));
    EXPECT_TRUE(hud->GetTransform()->Find("BoosterPanel/SwapButton/Timed")->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(hud->GetTransform()->Find("BoosterPanel/TeleportButton/Timed")->GetGameObject()->ActiveSelf());
    // The extra 0.2 seconds carry the clock past the end of the banners' time, so the check does
    // not fall on the edge.
    Tick(PreBoosterInGameVisual::kShownSeconds + 0.2);
    EXPECT_FALSE(banner("PreBooster1"));
    EXPECT_EQ(InventoryHelper::GetInventoryItem(InventoryItemType::Booster1), boosters);
}

// After a lost level the screen restarts it after an interstitial; its close
// leaves the level for the menu. The choice is forgotten either way it closes.
TEST_F(PreBoosterTest, InALevelPlayRestartsAfterAnInterstitialAndCloseGoesHome) {
    // Goes through both ways out of the screen inside a level. Play comes first and ends in the
    // game scene again, so the second half can open the screen there and close it.
    SwitchTo(SceneType::Game, 13);
    ASSERT_EQ(SceneHandler::GetCurrentScene(), SceneType::Game);
    Hold(P::PreBooster1, 1);
    PreBoosterScreen* screen = Open();
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(Shown(*screen, "Panel/LevelFailOnly"));
    EXPECT_FALSE(Shown(*screen, "Panel/MenuOnly"));
    std::vector<std::string> asked;
    // Notes the trigger of each interstitial asked for. The callback writes to the local list, so
    // it is unregistered before the list goes away.
    const auto watch = AdManagerAdapter::Register(
        ShowAdRequestType::Interstitial, [&asked](const AdCallerInfo& caller, const AdManagerAdapter::Completion&) {
            asked.push_back(caller.triggerId);
        });
    test::PressButton(Button(*screen, P::PreBooster1)->GetGameObject());
    Press(*screen, "Panel/PlayButton");
    // The scene load starts only once the interstitial is over, so the loop keeps closing whatever
    // is shown until the load begins, for 600 frames at most.
    for (int i = 0; i < 600 && !SceneHandler::IsSceneLoadInProgress(); ++i) {
        TickFrames(1);
        sdk::AdMediationSdk::PressClose();  // an interstitial shown is closed at once
    }
    WaitForSwitch();
    EXPECT_EQ(sdk::CrashReporter::CustomKey("SceneLoadSource"), "PreBooster InGame");
    EXPECT_EQ(PreBoosterHelper::GetSelectedPreBoostersInGameScene(), Selection{P::PreBooster1});
    AdManagerAdapter::Unregister(ShowAdRequestType::Interstitial, watch);
    // Comparing the whole list shows that one interstitial was asked for, not merely that one with
    // this trigger was among them.
    EXPECT_EQ(asked, std::vector<std::string>{"fail_retry"});

    EXPECT_EQ(Held(P::PreBooster1), 0) << "spent by Play";
    // Play used up the one held; without another, the tap below would open the purchase screen
    // instead of choosing it.
    Hold(P::PreBooster1, 1);
    screen = Open();
    ASSERT_NE(screen, nullptr);
    std::vector<std::string> events;
    auto home = GameEventHubHelper::Register(GameEventType::ReturnHome, nullptr,
                                             [&events](ParameterDictionary&) { events.push_back("ReturnHome"); });
    test::PressButton(Button(*screen, P::PreBooster1)->GetGameObject());
    Press(*screen, "Panel/CloseButton");
    // The event is expected as soon as the button is pressed, before the switch to the menu is
    // waited for.
    EXPECT_EQ(events, std::vector<std::string>{"ReturnHome"});
    EXPECT_TRUE(PreBoosterHelper::GetSelectedPreBoosters().empty());
    WaitForSwitch();
    EXPECT_EQ(SceneHandler::GetCurrentScene(), SceneType::Menu);
}

// At each pre-booster's open level its lesson shows until a Play; closing
// the screen lets it show again. With the win-streak panel on (as shipped)
// its own lesson comes at its open level and points at its information
// button, and the pre-boosters' lessons are 0 to 2; without it they are 3 to 5.
TEST_F(PreBoosterTest, ALessonShowsAtItsOpenLevelUntilPlayIsPressed) {
    bool winStreak = true;
    // The provider reads the local flag at each call, so a case can turn the panel on or off. An
    // empty answer means it has no say about the other keys.
    ConfigSystem::AddConfigValueProvider([&winStreak](ConfigKey key) -> std::optional<std::string> {
        if (key == ConfigKey::WinStreakPreBoosterEnabled) return winStreak ? "true" : "false";
        return std::nullopt;
    });
    SwitchTo(SceneType::Menu, 8);
    struct Case {
        bool winStreak;
        int level, index;
    };
    // Without the panel, levels 8, 10 and 12 give lessons 3, 4 and 5. With it, 10 and 12 give 1
    // and 2, but at 8 the panel's own lesson, 6, comes before the pre-booster's lesson 0 because
    // both are due at that level.
    for (const Case& c : {Case{false, 8, 3}, Case{false, 10, 4}, Case{false, 12, 5}, Case{true, 8, 6},
                          Case{true, 10, 1}, Case{true, 12, 2}}) {
        SCOPED_TRACE(testing::Message() << c.winStreak << " " << c.level);
        winStreak = c.winStreak;
        // A value cached in the previous case would hide the changed flag, so the cache is emptied
        // before the screen opens.
        ConfigCacheSystem::Clear();
        LevelHelper::SetLevelIndex(c.level);
        const std::string lesson = "Tutorials/Tutorial" + std::to_string(c.index);
        PreBoosterScreen* screen = Open();
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(screen->currentTutorialIndex(), c.index);
        NuboButton* info = test::PartOf(*screen, "Panel/WinStreakPanel/InfoButton")->GetComponent<NuboButton>();
        // Lessons that are not forced have no button to point at; the panel's lesson is the
        // exception.
        EXPECT_EQ(screen->currentTutorialTarget(), c.index == 6 ? info : nullptr) << "not forced";
        EXPECT_TRUE(Shown(*screen, lesson));
        Press(*screen, "Panel/CloseButton");
        EXPECT_FALSE(
            PersistenceManager::Get(PreBoosterHelper::PersistedTypes::PreBoosterScreenTutorialShowed(c.index)));
        screen = Open();
        EXPECT_TRUE(screen->isTutorialShown()) << "closed without Play: shown again";
        // The panel's lesson ends at its information button (which also
        // marks it seen), the others at a tap anywhere.
        TapImage(c.index == 6 ? info->GetGameObject() : test::PartOf(*screen, lesson));
        EXPECT_FALSE(screen->isTutorialShown());
        EXPECT_FALSE(Shown(*screen, lesson));
        // A tap anywhere hides a pre-booster's lesson without recording it, so only lesson 6 is
        // stored as seen at this point.
        EXPECT_EQ(PersistenceManager::Get(PreBoosterHelper::PersistedTypes::PreBoosterScreenTutorialShowed(c.index)),
                  c.index == 6);
        Press(*screen, "Panel/CloseButton");
    }
    // A lesson belongs to its exact level: at 13 none is due, even though those for 10 and 12 were
    // closed without being recorded.
    LevelHelper::SetLevelIndex(13);
    PreBoosterScreen* screen = Open();
    EXPECT_FALSE(screen->currentTutorialIndex().has_value());
    Press(*screen, "Panel/CloseButton");
}

// Forced, the lesson of 12 (without the win-streak panel) points at the
// third button, and the pick it asks for stays.
TEST_F(PreBoosterTest, AForcedLessonPointsAtItsButtonAndKeepsThePick) {
    ConfigSystem::AddConfigValueProvider([](ConfigKey key) -> std::optional<std::string> {
        if (key == ConfigKey::IsPreBoosterTutorialForced) return "true";
        if (key == ConfigKey::WinStreakPreBoosterEnabled) return "false";
        return std::nullopt;
    });
    SwitchTo(SceneType::Menu, 12);
    // One is held so that the tap the lesson asks for selects it and does not lead to the purchase
    // screen.
    Hold(P::PreBooster3, 1);
    PreBoosterScreen* screen = Open();
    ASSERT_NE(screen, nullptr);
    PreBoosterButton* teleport = Button(*screen, P::PreBooster3);
    // Without the panel the lessons start at 3, and the third type adds 2, which gives 5.
    ASSERT_EQ(screen->currentTutorialIndex(), 5);
    EXPECT_EQ(screen->currentTutorialTarget(), teleport->button());
    test::PressButton(teleport->GetGameObject());
    EXPECT_FALSE(screen->isTutorialShown());
    EXPECT_TRUE(PreBoosterHelper::IsPreBoosterSelected(P::PreBooster3));
    // The button is disabled after the pick, so another tap cannot take it back.
    EXPECT_FALSE(teleport->button()->Interactable());
    Press(*screen, "Panel/PlayButton");
    // The mark is already stored when Play has been pressed, before the scene switch is waited
    // for.
    EXPECT_TRUE(PersistenceManager::Get(PreBoosterHelper::PersistedTypes::PreBoosterScreenTutorialShowed(5)));
    WaitForSwitch();
    // The screen is now opened inside the level, with the level index still at 12, where the
    // lesson would otherwise be due.
    ScreenManager::ShowScreen(ScreenType::PreBoosterScreen);
    EXPECT_FALSE(test::OpenScreen<PreBoosterScreen>()->isTutorialShown()) << "after Play never again";
}

}  // namespace
}  // namespace quorlin
