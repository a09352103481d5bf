/*
 * Builds booster buttons from JSON templates and drives them through clicks, uses and the passing
 * of time, checking after each step the state, the visuals, the inventory and the active booster
 * type. Level, inventory, configuration and the controller's registry are reached through static
 * calls, so a test sets the level and item counts first, builds the button, and lets one frame run
 * before it looks. Uses and finished plays are reported through BoosterController, which passes
 * them on to the buttons. The remaining tests cover the reading of a booster record from JSON and
 * the panel that is shown by configuration and lifted above the banner.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "engine/Animator.h"
#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/PointerHandlers.h"
#include "engine/RectTransform.h"
#include "engine/Templates.h"
#include "engine/Text.h"
#include "engine/Transform.h"
#include "game/Game/GameControllerData.h"
#include "game/Modules/Monetization/InAppAdvertisementAdapter/AdManagerAdapter.h"
#include "game/Modules/UI/BoosterPanel/BoosterButton.h"
#include "game/Modules/UI/BoosterPanel/BoosterController.h"
#include "game/Modules/UI/BoosterPanel/BoosterData.h"
#include "game/Modules/UI/NuboButton.h"
#include "game/Modules/UI/ScreenManager.h"
#include "game/Modules/Utility/Config/ConfigCacheSystem.h"
#include "game/Modules/Utility/Config/ConfigSystem.h"
#include "game/Modules/Utility/Inventory/InventoryHelper.h"
#include "game/Modules/Utility/Level/LevelHelper.h"
#include "game/Modules/Utility/SceneHandler/SceneHandler.h"
#include "tests/support/EconomyFixture.h"

namespace quorlin {
namespace {

using S = BoosterButtonState;

// The order counts as well as the names, because the stateVisuals paths are handed over in this
// order. Available stands at 0 and Selected at 3, the same numbers the recorded transitions give
// these two states.
constexpr const char* kStates[] = {"Available", "Locked",      "Exhausted",      "Selected",
                                   "Playing",   "Unavailable", "AvailableTimed", "SelectedTimed"};

// A framework booster button as a panel template holds it: its button, a
// popup with a close button, the unlock tooltip and one visual per state.
nlohmann::json ButtonTree(const std::string& name, int type, const std::string& item, int openLevel, int price,
                          bool purchase) {
    // Filled in one loop so that each path points at a child that really exists under "States".
    nlohmann::json states = nlohmann::json::array(), paths = nlohmann::json::array();
    for (const char* s : kStates) {
        // In nlohmann's brace syntax a list made up of string-and-value pairs becomes an object;
        // the extra pair of braces around it makes an array holding one component. Dropping a
        // brace level changes the shape of the JSON without a compile error.
        states.push_back({{"name", s}, {"components", {{{"type", "RectTransform"}}}}});
        paths.push_back(std::string("States/") + s);
    }
    // The states carry the same names as their clips, and PopupClip reads the state name. The
    // popup rests in Idle until a click, so neither the open nor the close state can be seen by
    // accident.
    const nlohmann::json popupAnimator = {{"type", "Animator"},
                                          {"controller",
                                           {{"defaultState", "Idle"},
                                            {"clips",
                                             {{{"name", "Idle"}, {"length", 1}},
                                              {{"name", "BoosterPopupOpen"}, {"length", 0.3}},
                                              {{"name", "BoosterPopupClose"}, {"length", 0.3}}}},
                                            {"states",
                                             {{{"name", "Idle"}, {"clip", "Idle"}},
                                              {{"name", "BoosterPopupOpen"}, {"clip", "BoosterPopupOpen"}},
                                              {{"name", "BoosterPopupClose"}, {"clip", "BoosterPopupClose"}}}}}}};
    // The timed item is named by appending "Timed", so item "Booster1" needs an inventory type
    // "Booster1Timed" to exist. PurchaseType stays 1 for every button built here; price and the
    // purchase switch vary by argument.
    return {{"name", name},
            {"components",
             {{{"type", "RectTransform"}},
              {{"type", "BoosterButton"},
               {"data",
                {{"BoosterType", type},
                 {"InventoryItemType", item},
                 {"TimedInventoryItemType", item + "Timed"},
                 {"OpenLevel", openLevel},
                 {"PurchaseType", 1},
                 {"CurrencyPrice", price},
                 {"InGamePurchaseEnabled", purchase}}},
               {"stateVisuals", paths}}}},
            {"children",
             {{{"name", "Button"}, {"components", {{{"type", "RectTransform"}}, {{"type", "NuboButton"}}}}},
              {{"name", "Popup"},
               {"components",
                {{{"type", "RectTransform"}}, {{"type", "BoosterPopup"}, {"boosterType", type}}, popupAnimator}},
               {"children",
                {{{"name", "Close"}, {"components", {{{"type", "RectTransform"}}, {{"type", "NuboButton"}}}}}}}},
              {{"name", "Tooltip"},
               {"components", {{{"type", "RectTransform"}}}},
               {"children", {{{"name", "Text"}, {"components", {{{"type", "RectTransform"}}, {{"type", "Text"}}}}}}}},
              {{"name", "States"}, {"components", {{{"type", "RectTransform"}}}}, {"children", states}}}}};
}

// Starts the whole program for each test and logs the state changes of all booster types, so a
// test can check the transitions as well as the final state.
class BoosterButtonTest : public test::EconomyFixture {
protected:
    // One entry for each change, written "type:from>to" with the numbers of the enums.
    std::vector<std::string> changes;
    engine::Event<BoosterType, BoosterController::StateChange>::Handle watch;

    void SetUp() override {
        EconomyFixture::SetUp();
        ASSERT_TRUE(StartProgram());
        // Subscribed before a test builds its button, so the button's very first state is logged
        // too. That one comes from -1: a new Booster1 that is Available gives "1:-1>0", and
        // selecting it then gives "1:0>3".
        watch = BoosterController::OnBoosterStateChanged().Subscribe([this](BoosterType type,
                                                                            BoosterController::StateChange c) {
            changes.push_back(std::to_string(static_cast<int>(type)) + ":" + std::to_string(static_cast<int>(c.first)) +
                              ">" + std::to_string(static_cast<int>(c.second)));
        });
    }
    // Builds a button and returns the component inside the engine's object. The engine owns it, so
    // the reference is good only until the object is destroyed, for example by a scene load. The
    // defaults give a Booster1 that opens at level 10 and costs 100.
    BoosterButton& Make(int level, int type = 1, const std::string& item = "Booster1", int openLevel = 10,
                        int price = 100, bool purchase = true) {
        // Set ahead of the build because the button's first state depends on it: with an opening
        // level of 10, level 9 ends in Locked and level 10 with items in stock ends in Available.
        LevelHelper::SetLevelIndex(level);
        engine::GameObject* o = engine::Templates::Build(
            ButtonTree("Booster" + std::to_string(type), type, item, openLevel, price, purchase));
        TickFrames(1);  // its start step
        return *o->GetComponent<BoosterButton>();
    }
    // Calls the click handler directly, without a canvas or a raycast; event data left at their
    // defaults count as a primary click. The assertion leaves this helper alone, not the test that
    // called it.
    static void Click(NuboButton* button) {
        ASSERT_NE(button, nullptr);
        engine::PointerEventData data;
        button->OnPointerClick(data);
    }
    // Lists the visuals that are switched on, in the order of kStates. Comparing the result with a
    // single name therefore also proves that the other seven are off.
    static std::vector<std::string> Shown(const BoosterButton& b) {
        std::vector<std::string> out;
        for (const char* s : kStates)
            if (b.GetTransform()->Find(std::string("States/") + s)->GetGameObject()->ActiveSelf()) out.push_back(s);
        return out;
    }
    // Reads the popup animator's current state. The tests let one frame pass after a click before
    // they ask, so that the animator has moved on to the new state.
    static std::string PopupClip(const BoosterButton& b) {
        return b.GetTransform()
            ->Find("Popup")
            ->GetGameObject()
            ->GetComponent<engine::Animator>()
            ->GetCurrentStateName();
    }
};

// The tooltip opens at 0 s, is clicked again at 1 s, is still open at 1.8 s and gone at 2.1 s. Had
// the second click restarted the two seconds, it would have stayed until 3 s.
TEST_F(BoosterButtonTest, BeforeItsLevelEveryClickLeavesItLockedAndShowsTheTooltipForTwoSeconds) {
    BoosterButton& b = Make(9);
    EXPECT_EQ(b.State(), S::Locked);
    EXPECT_EQ(Shown(b), (std::vector<std::string>{"Locked"}));
    EXPECT_EQ(b.GetTransform()->Find("Tooltip/Text")->GetGameObject()->GetComponent<engine::Text>()->GetText(),
              "Unlocks at Level 10");
    EXPECT_EQ(BoosterController::GetBoosterButton(BoosterType::Booster1), &b);
    Click(b.boosterButton());
    EXPECT_TRUE(b.IsTooltipOpen());
    EXPECT_FALSE(b.boosterButton()->Interactable());
    EXPECT_EQ(b.State(), S::Locked);
    Tick(1);
    // Called on the booster itself, since the inner button is not interactable while the tooltip
    // is open and would drop the click before it got here.
    b.OnBoosterClicked();  // open already: nothing more
    Tick(0.8);
    EXPECT_TRUE(b.IsTooltipOpen());
    Tick(0.3);
    EXPECT_FALSE(b.IsTooltipOpen());
    EXPECT_TRUE(b.boosterButton()->Interactable());
    EXPECT_EQ(b.State(), S::Locked);
}

TEST_F(BoosterButtonTest, AClickTogglesTheSelectionButNotWithinSevenTenthsOfASecond) {
    // In stock before the button is built, so that it starts as Available and not as Exhausted.
    InventoryHelper::SetInventoryItem(InventoryItemType::Booster1, 3);
    BoosterButton& b = Make(10);
    EXPECT_EQ(b.State(), S::Available);
    // At its opening level the button stands above the screens until a click.
    EXPECT_TRUE(b.HasHighlightCanvas());
    // Must be an assertion that stops the test, as the next line dereferences the canvas.
    ASSERT_NE(b.GetGameObject()->GetComponent<engine::Canvas>(), nullptr);
    EXPECT_EQ(b.GetGameObject()->GetComponent<engine::Canvas>()->GetSortingOrder(), 100);
    Click(b.boosterButton());
    EXPECT_EQ(b.State(), S::Selected);
    EXPECT_EQ(Shown(b), (std::vector<std::string>{"Selected"}));
    EXPECT_EQ(BoosterController::ActiveBoosterType(), BoosterType::Booster1);
    EXPECT_FALSE(b.HasHighlightCanvas());
    TickFrames(1);
    EXPECT_EQ(PopupClip(b), "BoosterPopupOpen");
    // About 0.5 s after the first click the second is refused. A further 0.3 s makes 0.8 s, beyond
    // the 0.7 s limit, and the third click counts; the refused click therefore did not start the
    // wait anew.
    Tick(0.5);
    Click(b.boosterButton());
    EXPECT_EQ(b.State(), S::Selected) << "too soon after the last click";
    Tick(0.3);
    Click(b.closeButton());  // the popup's close button is the same click
    EXPECT_EQ(b.State(), S::Available);
    EXPECT_EQ(BoosterController::ActiveBoosterType(), BoosterType::None);
    TickFrames(1);
    EXPECT_EQ(PopupClip(b), "BoosterPopupClose");
    // Three entries for three clicks: the first state, the selection and its end. The refused
    // click must not appear as a change.
    EXPECT_EQ(changes, (std::vector<std::string>{"1:-1>0", "1:0>3", "1:3>0"}));
}

TEST_F(BoosterButtonTest, ATimedBoosterIsUsedFreeOnceThenEachUseSpendsOne) {
    // Both forms are owned at once: two pieces and 3600 seconds of the timed one. The timed form
    // wins while it is unused, which is why the state is AvailableTimed.
    InventoryHelper::SetInventoryItem(InventoryItemType::Booster1, 2);
    InventoryHelper::AddInventoryItem(InventoryItemType::Booster1Timed, 3600, "test");
    BoosterButton& b = Make(12);
    EXPECT_TRUE(b.IsTimedActive());
    EXPECT_EQ(b.State(), S::AvailableTimed);
    Click(b.boosterButton());
    EXPECT_EQ(b.State(), S::SelectedTimed);
    // The first use takes the timed form, so the count stays at 2.
    BoosterController::TriggerOnBoosterUsed(BoosterType::Booster1);
    EXPECT_EQ(b.State(), S::Playing);
    EXPECT_TRUE(b.IsTimedUsed());
    EXPECT_EQ(InventoryHelper::GetInventoryItem(InventoryItemType::Booster1), 2);
    // Playing holds until the play is reported finished.
    b.RefreshState(false, false);
    EXPECT_EQ(b.State(), S::Playing);
    BoosterController::PlayFinished(BoosterType::Booster1);
    // Plain Available although most of the hour is left, because the timed form has already been
    // used by this button.
    EXPECT_EQ(b.State(), S::Available);
    // With the timed form used, this use is paid from the stock: 2 becomes 1.
    BoosterController::TriggerOnBoosterUsed(BoosterType::Booster1);
    EXPECT_EQ(InventoryHelper::GetInventoryItem(InventoryItemType::Booster1), 1);
    // The report reaches the buttons by type, so a use of Booster2 must leave the stock of
    // Booster1 at 1.
    BoosterController::TriggerOnBoosterUsed(BoosterType::Booster2);  // not its type
    EXPECT_EQ(InventoryHelper::GetInventoryItem(InventoryItemType::Booster1), 1);
    BoosterController::PlayFinished(BoosterType::Booster1);
    EXPECT_EQ(b.State(), S::Available);
}

TEST_F(BoosterButtonTest, WhenTheTimedFormRunsOutTheButtonFallsBackToItsCount) {
    // No pieces in stock, so that only the timed form can keep the button available.
    InventoryHelper::SetInventoryItem(InventoryItemType::Booster2, 0);
    InventoryHelper::AddInventoryItem(InventoryItemType::Booster2Timed, 3, "test");
    BoosterButton& b = Make(12, 2, "Booster2", 12);
    EXPECT_EQ(b.State(), S::AvailableTimed);
    // Well past the 3 seconds granted. The button has to notice the end by itself, as nothing here
    // asks it to refresh; with a count of 0 it lands in Exhausted.
    Tick(4.5);
    EXPECT_FALSE(b.IsTimedActive());
    EXPECT_EQ(b.State(), S::Exhausted);
}

// With 150 coins and a price of 100 the first click buys one piece, leaves 50 coins and selects
// the booster at once. After that piece is used, 50 coins no longer cover the price, so the click
// opens the shop and takes nothing.
TEST_F(BoosterButtonTest, AnExhaustedCoinBoosterIsBoughtAndSelectedOrTheShopOpensWhenCoinsAreShort) {
    InventoryHelper::SetInventoryItem(InventoryItemType::Booster1, 0);
    InventoryHelper::SetInventoryItem(InventoryItemType::Currency1, 150);
    BoosterButton& b = Make(10);
    EXPECT_EQ(b.State(), S::Exhausted);
    std::vector<ScreenType> opened;
    // Declared after the list its callback writes to, so it is destroyed before the list is.
    auto watchScreens = ScreenManager::OnScreenOpened().Subscribe([&](ScreenType t) { opened.push_back(t); });
    Click(b.boosterButton());
    EXPECT_EQ(InventoryHelper::GetInventoryItem(InventoryItemType::Currency1), 50);
    EXPECT_EQ(InventoryHelper::GetInventoryItem(InventoryItemType::Booster1), 1);
    EXPECT_EQ(b.State(), S::Selected);
    EXPECT_TRUE(opened.empty());
    // Used up, then short of coins: the shop, and the button stays exhausted.
    BoosterController::TriggerOnBoosterUsed(BoosterType::Booster1);
    BoosterController::PlayFinished(BoosterType::Booster1);
    EXPECT_EQ(b.State(), S::Exhausted);
    // Gets past the 0.7 s between clicks; without it the click would be refused and no shop would
    // open.
    Tick(0.8);
    Click(b.boosterButton());
    TickFrames(2);
    EXPECT_EQ(opened, (std::vector<ScreenType>{ScreenType::ShopScreen}));
    EXPECT_EQ(InventoryHelper::GetInventoryItem(InventoryItemType::Currency1), 50);
    EXPECT_EQ(b.State(), S::Exhausted);
}

TEST_F(BoosterButtonTest, ConditionsAndBlocksHoldItAndASceneLoadClearsTheBlocks) {
    InventoryHelper::SetInventoryItem(InventoryItemType::Booster1, 2);
    InventoryHelper::SetInventoryItem(InventoryItemType::Booster2, 2);
    BoosterButton& swap = Make(12);
    BoosterButton& teleport = Make(12, 2, "Booster2", 12);
    bool available = false;
    // The condition reads a local variable by reference, so the test can flip the answer later
    // without setting a new condition.
    BoosterController::SetAvailabilityCondition(BoosterType::Booster1, [&available] { return available; });
    // Changing the variable tells nobody; the button asks the condition again only when it is
    // refreshed.
    swap.RefreshState(false, false);
    EXPECT_EQ(swap.State(), S::Unavailable);
    available = true;
    swap.RefreshState(false, false);
    EXPECT_EQ(swap.State(), S::Available);

    // The first type is held back while the second plays: with Booster2 in Playing, a click on
    // Booster1 changes nothing.
    BoosterController::AddBoosterBlock(BoosterType::Booster1, BoosterType::Booster2);
    BoosterController::TriggerOnBoosterUsed(BoosterType::Booster2);
    ASSERT_EQ(teleport.State(), S::Playing);
    Click(swap.boosterButton());
    EXPECT_EQ(swap.State(), S::Available) << "blocked while the teleport plays";
    // Any button leaving a selected state clears the active type.
    Tick(0.8);
    // Ends the play that holds Booster1 back, so the next click can select it.
    BoosterController::PlayFinished(BoosterType::Booster2);
    Click(swap.boosterButton());
    EXPECT_EQ(BoosterController::ActiveBoosterType(), BoosterType::Booster1);
    // There is one active type for all buttons, and the latest selection replaces the earlier one.
    Click(teleport.boosterButton());
    EXPECT_EQ(BoosterController::ActiveBoosterType(), BoosterType::Booster2);
    teleport.RefreshState(true, false);
    EXPECT_EQ(BoosterController::ActiveBoosterType(), BoosterType::None);

    // Set again right before the load, so that there is a block for the load to clear.
    BoosterController::AddBoosterBlock(BoosterType::Booster1, BoosterType::Booster2);
    SceneHandler::LoadScene(SceneType::Menu, "test", false);
    // The load runs over several frames. The limit of 600 keeps a load that never ends from
    // hanging the test.
    for (int i = 0; i < 600 && SceneHandler::IsSceneLoadInProgress(); ++i) TickFrames(1);
    // From here on swap and teleport refer to destroyed buttons, so the checks go through the
    // controller alone.
    EXPECT_TRUE(BoosterController::BoosterBlocks(BoosterType::Booster1).empty());
    EXPECT_EQ(BoosterController::ActiveBoosterType(), BoosterType::None);
    // The buttons went with the scene and left the registry.
    EXPECT_EQ(BoosterController::GetBoosterButton(BoosterType::Booster1), nullptr);
}

TEST(BoosterDataTest, ARecordIsReadWithItsItemsAndABadOneIsRefusedWithTheReason) {
    std::string error;
    // An item can be given by name or by number: "Booster2" is read as the plain item and 4 as
    // Booster2Timed.
    const auto read = BoosterData::FromJson(nlohmann::json::parse(R"({"BoosterType": 2, "InventoryItemType": "Booster2",
        "TimedInventoryItemType": 4, "OpenLevel": 12, "PurchaseType": 1, "CurrencyPrice": 250,
        "InGamePurchaseEnabled": true})"),
                                            error);
    ASSERT_TRUE(read.has_value()) << error;
    EXPECT_EQ(read->boosterType, BoosterType::Booster2);
    EXPECT_EQ(read->inventoryItemType, InventoryItemType::Booster2);
    EXPECT_EQ(read->timedInventoryItemType, InventoryItemType::Booster2Timed);
    EXPECT_EQ(read->openLevel, 12);
    EXPECT_EQ(read->currencyPrice, 250);
    EXPECT_TRUE(read->inGamePurchaseEnabled);
    // One record for each reason to refuse: no real booster type, an unknown item name, a negative
    // price, a purchase type out of range, and JSON that is not an object.
    for (const char* bad :
         {R"({"BoosterType": 0})", R"({"BoosterType": 1, "InventoryItemType": "Coins"})",
          R"({"BoosterType": 1, "CurrencyPrice": -5})", R"({"BoosterType": 1, "PurchaseType": 7})", R"([1])"}) {
        // Cleared for each record, otherwise the reason left by the one before would satisfy the
        // check.
        error.clear();
        EXPECT_FALSE(BoosterData::FromJson(nlohmann::json::parse(bad), error).has_value()) << bad;
        EXPECT_FALSE(error.empty()) << bad;
    }
}

// The panel's place above the banner, and when it shows at all.
class BoosterPanelPositionFixerTest : public test::EconomyFixture {
protected:
    void SetUp() override {
        EconomyFixture::SetUp();
        ASSERT_TRUE(StartProgram());
    }
    // Builds a panel at height 200 with the level already set, and gives it a frame to hide or
    // move itself before it is returned.
    engine::GameObject* Panel(int level) {
        LevelHelper::SetLevelIndex(level);
        engine::GameObject* panel = engine::Templates::Build(nlohmann::json::parse(R"({"name": "Panel",
            "components": [{"type": "RectTransform", "anchoredPosition": [0, 200]},
                           {"type": "BoosterPanelPositionFixer"}]})"));
        TickFrames(1);
        return panel;
    }
    // Answers three keys and gives nullopt for the rest. Each call adds another provider on top of
    // the earlier ones, and the cases count on the latest one being heard.
    static void Configure(bool enabled, bool banner) {
        ConfigSystem::AddConfigValueProvider([enabled, banner](ConfigKey key) -> std::optional<std::string> {
            if (key == ConfigKey::InGameBoosterEnabled) return enabled ? "true" : "false";
            if (key == ConfigKey::InGameBoosterOpenLevel) return "6";
            if (key == ConfigKey::BannerEnabled) return banner ? "true" : "false";
            return std::nullopt;
        });
        // Without this the values cached for the previous case would still be read.
        ConfigCacheSystem::Clear();
    }
};

TEST_F(BoosterPanelPositionFixerTest, ShownFromItsLevelWhenSwitchedOnAndLiftedAboveTheBannerUntilNoAds) {
    // The offset is scaled by 1920/2688 to the units of the panel; an offset of 168 would lift the
    // panel by 120.
    const float room = AdManagerAdapter::GetBannerAdOffset() * 1920.0f / 2688.0f;
    // With no room at all, the case with a banner could not be told from the one without.
    ASSERT_GT(room, 0);
    // The first four fields are the situation; shown and y are what the panel must make of it.
    struct Case {
        bool enabled, banner;
        int level;
        GameType game;
        bool shown;
        float y;
    };
    // A hidden panel keeps its height of 200. The third case meets both the switch and the level,
    // so the game type alone hides it.
    const std::vector<Case> cases{
        {false, true, 10, GameType::Normal, false, 200},  // switched off (as shipped)
        {true, true, 5, GameType::Normal, false, 200},    // below its level
        {true, true, 6, GameType::SurvivorMode, false, 200},
        {true, false, 6, GameType::Normal, true, 200},  // no banner, no room
        {true, true, 6, GameType::Normal, true, 200 + room},
    };
    for (const Case& c : cases) {
        Configure(c.enabled, c.banner);
        GameControllerData::SetActiveGameType(c.game);
        engine::GameObject* panel = Panel(c.level);
        EXPECT_EQ(panel->ActiveSelf(), c.shown) << "level " << c.level;
        EXPECT_NEAR(panel->GetRectTransform()->GetAnchoredPosition().y, c.y, 0.01f) << "level " << c.level;
        // Compares addresses, which works because the loop takes the cases by reference. This step
        // belongs to the one lifted case; a case appended after it would get the step instead, so
        // new ones go further up.
        if (&c == &cases.back()) {
            // Left to the last case because the item stays in the inventory and would take the
            // banner away from the cases that follow.
            InventoryHelper::SetInventoryItem(InventoryItemType::NoAds, 1);
            AdManagerAdapter::TriggerNoAdSuccess();
            // No frame runs between the signal and this check, so the panel has to come down
            // within the call itself.
            EXPECT_NEAR(panel->GetRectTransform()->GetAnchoredPosition().y, 200, 0.01f);
        }
        engine::GameObject::Destroy(panel);
        // Destroy does its work at the end of a frame, so one passes before the next panel is
        // built.
        TickFrames(1);
    }
    // The game type is static and would otherwise carry over into later tests.
    GameControllerData::SetActiveGameType(GameType::Normal);
}

}  // namespace
}  // namespace quorlin
