/*
 * Runs the feature with the shipped content, from the panel on the pre-level screen to the
 * pre-boosters a level starts with. Wins are reported as events and raise the progress; the
 * screen's panel shows it as text, bar and gift. When the game scene is loaded, the helper takes a
 * list of rewards for that level, which the board, the booster bar and the panel in the level then
 * reflect. The order matters: wins come before the screen is opened or the level loaded, since
 * both show the progress of that moment.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Slider.h"
#include "engine/Text.h"
#include "engine/Transform.h"
#include "game/Game/BoosterPanel.h"
#include "game/Game/GameManager.h"
#include "game/Game/GameType.h"
#include "game/Game/LevelBoard.h"
#include "game/Game/LevelCategory.h"
#include "game/Game/PreBoosterInGame.h"
#include "game/Modules/Feature/WinStreakPreBooster/WinStreakPreBoosterHelper.h"
#include "game/Modules/Feature/WinStreakPreBooster/WinStreakPreBoosterInGame.h"
#include "game/Modules/Feature/WinStreakPreBooster/WinStreakPreBoosterItemVisual.h"
#include "game/Modules/Feature/WinStreakPreBooster/WinStreakPreBoosterPopupVisual.h"
#include "game/Modules/Feature/WinStreakPreBooster/WinStreakPreBoosterScreenTooltip.h"
#include "game/Modules/Monetization/PreBooster/PreBoosterHelper.h"
#include "game/Modules/Monetization/PreBooster/PreBoosterScreen.h"
#include "game/Modules/UI/Saga/MenuPlayButton.h"
#include "game/Modules/UI/ScreenManager.h"
#include "game/Modules/Utility/Config/ConfigSystem.h"
#include "game/Modules/Utility/GameEventHub/GameEventHubHelper.h"
#include "game/Modules/Utility/Inventory/InventoryHelper.h"
#include "game/Modules/Utility/Level/LevelHelper.h"
#include "game/Modules/Utility/SceneHandler/SceneHandler.h"
#include "tests/game/Modules/Monetization/PreBoosterScreenFixture.h"
#include "tests/support/DailyRewardClaimed.h"
#include "tests/support/EconomyFixture.h"
#include "tests/support/ScreenProbe.h"
#include "tests/support/ShippedContent.h"
#include "tests/support/TournamentLadder.h"

namespace quorlin {
namespace {
using H = WinStreakPreBoosterHelper;
using P = PreBoosterType;
constexpr const char* kPanel = "Panel/WinStreakPanel";

// The shipped program: the pre-level screen's panel, and levels started
// through the menu's Play.
class WinStreakPreBoosterScreenTest : public test::PreBoosterScreenFixture {
protected:
    // The numbers below rest on these shipped values, such as "2/3" after wins at 8 and 9. A fatal
    // failure in SetUp keeps the test body from running, so changed content is reported here and
    // not as a series of odd mismatches.
    void SetUp() override {
        PreBoosterScreenFixture::SetUp();
        ASSERT_TRUE(H::Enabled()) << "shipped on";
        ASSERT_EQ(H::OPEN_LEVEL(), 8);
        ASSERT_EQ(H::GetMaxProgressCount(), 3);
        test::DailyRewardClaimedToday();
        test::LadderStartedBefore();
    }
    // Null when the part or its component is missing, so callers assert on the result before they
    // use it.
    static WinStreakPreBoosterPopupVisual* PanelOf(PreBoosterScreen& screen) {
        engine::GameObject* panel = test::PartOf(screen, kPanel);
        return panel ? panel->GetComponent<WinStreakPreBoosterPopupVisual>() : nullptr;
    }
    // Shown on the screen: active with every parent.
    static bool Visible(const engine::Component& owner, const std::string& path) {
        engine::GameObject* part = test::PartOf(owner, path);
        return part && part->ActiveInHierarchy();
    }
    static float BarOf(const engine::Component& panel) {
        return test::PartOf(panel, "ProgressBar")->GetComponent<engine::Slider>()->GetValue();
    }
    // Tries gifts 0 to 3, one for each progress up to the shipped maximum, and returns the numbers
    // that are visible. A list with one entry therefore also proves that the other gifts are
    // hidden.
    static std::vector<int> GiftsShown(const engine::Component& panel) {
        std::vector<int> shown;
        for (int i = 0; i < 4; ++i)
            if (Visible(panel, "Gifts/" + std::to_string(i))) shown.push_back(i);
        return shown;
    }
    // Wins as the level controller reports them (the level system moves the index on).
    static void WinLevels(int first, int count) {
        // WinLevels(8, 2) reports wins of levels 8 and 9 and leaves the index at 10, the next
        // level to play.
        for (int level = first; level < first + count; ++level) {
            LevelHelper::SetLevelIndex(level + 1);
            ParameterDictionary p{{"level_index", level}, {"main_level_index", level}};
            GameEventHubHelper::TriggerEvent(GameEventType::LevelSuccess, p, std::nullopt);
        }
    }
    static int Held(InventoryItemType type) { return InventoryHelper::GetInventoryItem(type); }
};

TEST_F(WinStreakPreBoosterScreenTest, ThePanelShowsTheProgressItsGiftAndItsTooltip) {
    SwitchTo(SceneType::Menu, 10);
    WinLevels(8, 2);
    LevelHelper::SetLevelIndex(10);
    PreBoosterScreen* screen = Open();
    ASSERT_NE(screen, nullptr);
    WinStreakPreBoosterPopupVisual* panel = PanelOf(*screen);
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(Visible(*screen, kPanel));
    EXPECT_FALSE(Visible(*panel, "Locked"));
    EXPECT_EQ(TextOf(*panel, "ProgressText"), "2/3");
    EXPECT_NEAR(BarOf(*panel), 2.0f / 3.0f, 1e-5);
    // The gift's number is the progress itself, and the gift of the stage before is no longer
    // shown.
    EXPECT_EQ(GiftsShown(*panel), std::vector<int>{2});
    // The gift holds what the next level starts with: Extra Moves, then the swap.
    for (auto [image, sprite] :
         {std::pair{"Gifts/2/Item0", "Default/PreBooster1"}, {"Gifts/2/Item1", "Default/PreBooster2"}})
        EXPECT_EQ(test::PartOf(*panel, image)->GetComponent<engine::Image>()->GetSprite(), sprite) << image;

    WinStreakPreBoosterScreenTooltip* tooltip = panel->tooltip();
    ASSERT_NE(tooltip, nullptr);
    EXPECT_FALSE(tooltip->GetGameObject()->ActiveSelf());
    ASSERT_TRUE(TapImage(test::PartOf(*panel, "InfoButton")));
    EXPECT_TRUE(tooltip->IsTooltipActive());
    auto colour = [tooltip](int stage) {
        return test::PartOf(*tooltip, "Stages/" + std::to_string(stage) + "/Number")
            ->GetComponent<engine::Image>()
            ->GetColor();
    };
    // Stages 1 and 3 share a colour, so the mark is on the stage reached alone and not on the
    // stages already passed.
    EXPECT_NE(colour(2), colour(1)) << "the stage reached has its own colour";
    EXPECT_EQ(colour(1), colour(3));

    // Closed and shown again after a third win: the panel follows, the tooltip is closed.
    test::PressButton(test::PartOf(*screen, "Panel/CloseButton"));
    // The win of level 10 takes the progress from 2 to 3. The panel and tooltip found at the first
    // opening are used again below, which relies on the screen keeping its objects while it is
    // closed.
    WinLevels(10, 1);
    screen = Open();
    EXPECT_FALSE(tooltip->GetGameObject()->ActiveSelf());
    EXPECT_EQ(TextOf(*panel, "ProgressText"), "3/3");
    EXPECT_EQ(GiftsShown(*panel), std::vector<int>{3});
}

TEST_F(WinStreakPreBoosterScreenTest, BelowTheOpenLevelThePanelSaysWhereItUnlocks) {
    // Answers for the open level alone and returns nullopt for other keys, so the rest of the
    // configuration is left as it was. The open level moves from 8 to 12, which makes level 10 a
    // locked one.
    ConfigSystem::AddConfigValueProvider([](ConfigKey key) -> std::optional<std::string> {
        if (key == ConfigKey::WinStreakPreBoosterOpenLevel) return "12";
        return std::nullopt;
    });
    SwitchTo(SceneType::Menu, 10);
    PreBoosterScreen* screen = Open();
    ASSERT_NE(screen, nullptr);
    WinStreakPreBoosterPopupVisual* panel = PanelOf(*screen);
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(Visible(*panel, "Locked"));
    EXPECT_EQ(TextOf(*panel, "Locked/Text"), "unlocks at level 12");
    // While locked, the panel shows the gift for a progress of 0, and both the bar and the info
    // button are hidden.
    EXPECT_EQ(GiftsShown(*panel), std::vector<int>{0});
    EXPECT_FALSE(Visible(*panel, "ProgressBar"));
    EXPECT_FALSE(Visible(*panel, "InfoButton"));
}

// The bar never divides by a maximum of 0 and never shows more than the maximum.
TEST_F(WinStreakPreBoosterScreenTest, TheBarIsClampedAndEmptyWithoutAMaximum) {
    SwitchTo(SceneType::Menu, 10);
    PreBoosterScreen* screen = Open();
    ASSERT_NE(screen, nullptr);
    WinStreakPreBoosterPopupVisual* panel = PanelOf(*screen);
    ASSERT_NE(panel, nullptr);
    struct Case {
        int progress, max;
        float bar;
        const char* text;
        std::vector<int> gifts;
    };
    // Text and gift use the clamped progress as well as the bar: 7 of 3 reads "3/3" with gift 3,
    // and -2 reads "0/3" with gift 0. With a maximum of 0, the 2 is cut to 0 and the bar stays
    // empty.
    for (const Case& c : {Case{0, 3, 0.0f, "0/3", {0}}, Case{1, 3, 1.0f / 3, "1/3", {1}}, Case{7, 3, 1.0f, "3/3", {3}},
                          Case{-2, 3, 0.0f, "0/3", {0}}, Case{2, 0, 0.0f, "0/0", {0}}}) {
        SCOPED_TRACE(testing::Message() << c.progress << "/" << c.max);
        // Called directly, because wins cannot bring about a progress of 7 or -2.
        panel->UpdateGiftVisualByProgress(c.progress, c.max);
        EXPECT_NEAR(BarOf(*panel), c.bar, 1e-5);
        EXPECT_EQ(TextOf(*panel, "ProgressText"), c.text);
        EXPECT_EQ(GiftsShown(*panel), c.gifts);
    }
}

// Two wins in a row from the open level: the next level, started from the
// menu's Play and the pre-level screen's Play, has the pre-boosters of both
// stages (Extra Moves, a free swap) on top of the one chosen, and only the
// chosen one is spent. The panel in the level shows stage 2; the progress stays.
TEST_F(WinStreakPreBoosterScreenTest, ALevelStartsWithThePreBoostersOfTheStagesReachedAndTheInventoryKept) {
    SwitchTo(SceneType::Menu, 8);
    WinLevels(8, 2);
    ASSERT_EQ(H::GetProgressCount(), 2);
    SwitchTo(SceneType::Menu, 10);
    // Exactly one is held, so spending the chosen one shows as 0, and a second one taken for the
    // streak's share could not be covered from the stock.
    InventoryHelper::SetInventoryItem(InventoryItemType::PreBooster1, 1);
    // Noted before the level starts, because the proof that the grant is free is that these counts
    // are the same afterwards.
    const int swaps = Held(InventoryItemType::Booster1), teleports = Held(InventoryItemType::Booster2);
    const int preBooster2 = Held(InventoryItemType::PreBooster2), preBooster3 = Held(InventoryItemType::PreBooster3);

    auto* play = engine::GameObject::FindObjectOfType<MenuPlayButton>();
    ASSERT_NE(play, nullptr);
    ASSERT_TRUE(TapImage(play->GetGameObject()));
    TickFrames(2);
    PreBoosterScreen* screen = test::OpenScreen<PreBoosterScreen>();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(TextOf(*screen, std::string(kPanel) + "/ProgressText"), "2/3");
    ASSERT_TRUE(TapImage(test::PartOf(*screen, "Panel/Buttons/PreBooster1")));
    ASSERT_TRUE(TapImage(test::PartOf(*screen, "Panel/PlayButton")));
    WaitForSwitch();
    ASSERT_EQ(SceneHandler::GetCurrentScene(), SceneType::Game);

    EXPECT_EQ(H::GetLevelStartRewards(), (std::vector<P>{P::PreBooster1, P::PreBooster2}));
    GameManager* gm = GameManager::instance();
    ASSERT_NE(gm, nullptr);
    ASSERT_TRUE(gm->Board()->IsLoaded());
    EXPECT_EQ(gm->moveCount(), gm->Board()->curLevel().moveCount + 2 * PreBoosterInGame::kExtraMoves)
        << "one Extra Moves chosen, one from the streak";
    auto* bar = engine::GameObject::FindObjectOfType<BoosterPanel>();
    ASSERT_NE(bar, nullptr);
    // The granted swap is a free use kept on the bar. It is not added to the held Booster1, whose
    // count is compared below.
    EXPECT_EQ(bar->swapFreeUsesFromPreBooster(), 1);
    EXPECT_EQ(bar->teleportFreeUsesFromPreBooster(), 0);
    EXPECT_EQ(Held(InventoryItemType::PreBooster1), 0) << "the chosen one is spent";
    EXPECT_EQ(Held(InventoryItemType::PreBooster2), preBooster2);
    EXPECT_EQ(Held(InventoryItemType::PreBooster3), preBooster3);
    EXPECT_EQ(Held(InventoryItemType::Booster1), swaps);
    EXPECT_EQ(Held(InventoryItemType::Booster2), teleports);

    auto* panel = engine::GameObject::FindObjectOfType<WinStreakPreBoosterInGame>();
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(Visible(*panel, "Stages/2"));
    EXPECT_FALSE(Visible(*panel, "Stages/1"));
    ASSERT_EQ(panel->visuals().size(), 2u);
    // Kept as tracked handles, so that the check after the first tick can tell whether both items
    // still exist before they are used.
    std::vector<engine::Tracked<WinStreakPreBoosterItemVisual>> items;
    for (const auto& v : panel->visuals()) items.emplace_back(v->GetComponent<WinStreakPreBoosterItemVisual>());
    // Slot 0 of stage 2 is where the first item starts. The check after the tick compares against
    // this same parent to see that the item has left the panel.
    EXPECT_EQ(items[0]->GetTransform()->GetParent(), test::PartOf(*panel, "Slots/2/0")->GetTransform());
    // The open clip (0.6 s), then the items one after the other, then the close clip.
    Tick(0.7);
    ASSERT_TRUE(items[0].Get() && items[1].Get());
    EXPECT_TRUE(items[0]->hasPlayed());
    EXPECT_FALSE(items[1]->hasPlayed());
    EXPECT_NE(items[0]->GetTransform()->GetParent(), test::PartOf(*panel, "Slots/2/0")->GetTransform())
        << "out of the panel";
    // This makes 1.0 s ticked since the items were collected. At 0.7 s the opening was just over
    // and only the first item had played; now the second has had its turn.
    Tick(0.3);
    EXPECT_TRUE(items[1]->hasPlayed());
    Tick(1.5);
    EXPECT_FALSE(panel->GetGameObject()->ActiveSelf()) << "closed";
    EXPECT_EQ(H::GetProgressCount(), 2) << "the grant does not use the progress up";

    // A retry gives the streak up: the level goes on with what it started
    // with, the next start has nothing from the streak.
    ParameterDictionary retry;
    GameEventHubHelper::TriggerEvent(GameEventType::LevelRetry, retry, std::nullopt);
    EXPECT_EQ(H::GetProgressCount(), 0);
    // Checked before the switch completes, because this bar belongs to the scene that the retry is
    // about to replace.
    EXPECT_EQ(bar->swapFreeUsesFromPreBooster(), 1);
    WaitForSwitch();  // the retry loads the level again
    ASSERT_EQ(SceneHandler::GetCurrentScene(), SceneType::Game);
    ASSERT_NE(GameManager::instance(), nullptr);
    EXPECT_TRUE(H::GetLevelStartRewards().empty());
    // The new start has the level's own number of moves: neither the streak's extra moves nor the
    // chosen ones carry over.
    EXPECT_EQ(GameManager::instance()->moveCount(), GameManager::instance()->Board()->curLevel().moveCount);
    EXPECT_FALSE(engine::GameObject::FindObjectOfType<WinStreakPreBoosterInGame>());
}

// Only a Normal level of the main path starts with the grant: the list is
// taken while the game scene is being loaded.
TEST_F(WinStreakPreBoosterScreenTest, OnlyANormalLevelOfTheMainPathStartsWithTheGrant) {
    SwitchTo(SceneType::Menu, 8);
    WinLevels(8, 2);
    struct Case {
        const char* name;
        GameType type;
        LevelCategory category;
        std::vector<P> expected;
    };
    // The progress of 2 and the index of 10 are the same in all three cases, so type and category
    // decide alone. The normal level comes last because the stage checked after the loop is the
    // one it leaves behind.
    for (const Case& c :
         {Case{"survivor mode", GameType::SurvivorMode, LevelCategory::Main, {}},
          Case{"a challenge level", GameType::Normal, LevelCategory::Challenge, {}},
          Case{"a normal level", GameType::Normal, LevelCategory::Main, {P::PreBooster1, P::PreBooster2}}}) {
        SCOPED_TRACE(c.name);
        LevelHelper::SetLevelIndex(10);
        SceneHandler::SetSceneLoadParameter(SceneLoadParametersKeys::GameStartType, c.type);
        SceneHandler::SetSceneLoadParameter(SceneLoadParametersKeys::LevelCategory, c.category);
        // Loads the menu with the same type and category as the level below, so the scene is what
        // differs between an empty list and a grant.
        SceneHandler::LoadScene(SceneType::Menu, "test", false);
        EXPECT_TRUE(H::GetLevelStartRewards().empty()) << "not a level";
        WaitForSwitch();
        SceneHandler::SetSceneLoadParameter(SceneLoadParametersKeys::GameStartType, c.type);
        SceneHandler::SetSceneLoadParameter(SceneLoadParametersKeys::LevelCategory, c.category);
        SceneHandler::LoadScene(SceneType::Game, "test", false);
        // Checked before waiting for the switch: the list has to be ready as soon as the load has
        // begun, since the new scene's objects start from it.
        EXPECT_EQ(H::GetLevelStartRewards(), c.expected);
        WaitForSwitch();
    }
    // The stage belongs to the normal level loaded last, and equals the progress from the wins of
    // levels 8 and 9.
    EXPECT_EQ(H::GetLevelStartStage(), 2);
}

}  // namespace
}  // namespace quorlin
