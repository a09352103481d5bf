/*
 * Drives the saga menu end to end: the level path, the look of a path cell, the play button and
 * the coin bar. SetUp installs fixed config answers and a small levels index. EnterMenu then
 * stores the level index, loads the menu scene and returns its controller, so a level, an index or
 * a play check has to be in place before that call. Press works the play button without advancing
 * a frame, which lets a test look at the state right after the click and then use WaitForSwitch to
 * follow the scene load to its end.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/PointerEventData.h"
#include "engine/RecyclingListView.h"
#include "engine/SceneManager.h"
#include "engine/Templates.h"
#include "engine/Text.h"
#include "engine/Transform.h"
#include "game/Game/GameType.h"
#include "game/Modules/StartupHookRunner.h"
#include "game/Modules/UI/NuboButton.h"
#include "game/Modules/UI/Saga/MenuPlayButton.h"
#include "game/Modules/UI/Saga/SagaController.h"
#include "game/Modules/UI/Saga/Track.h"
#include "game/Modules/Utility/Config/ConfigSystem.h"
#include "game/Modules/Utility/EnterGameplay/EnterGameplayHelper.h"
#include "game/Modules/Utility/Inventory/InventoryHelper.h"
#include "game/Modules/Utility/Level/LevelAddressableHelper.h"
#include "game/Modules/Utility/Level/LevelHelper.h"
#include "game/Modules/Utility/Level/LevelsInfoData.h"
#include "game/Modules/Utility/MenuFlow/MenuFlowManagerBase.h"
#include "game/Modules/Utility/SceneHandler/SceneHandler.h"
#include "tests/support/AppFixture.h"
#include "tests/support/QuietFirstScene.h"
#include "tests/support/TournamentLadder.h"

namespace quorlin {
namespace {

// A levels index of 30 files that loops from file 21: file 5 is Medium, 10
// Hard, 12 SuperHard, 25 SurvivorMode; special levels pay 40 + file coins.
std::string IndexText() {
    nlohmann::json rows = nlohmann::json::array();
    for (int file = 1; file <= 30; ++file) {
        int type = 0;
        if (file == 5) type = 1;
        if (file == 10) type = 2;
        if (file == 12) type = 3;
        if (file == 25) type = 4;
        // A Normal file pays 10, while a special one pays an amount that identifies it: file 10
        // gives 40 + 10 = 50, which the cell test expects as coin text.
        rows.push_back({{"level_index", file},
                        {"stage_count", 1},
                        {"level_type", type},
                        {"reward_data", {{{"Type", 0}, {"Amount", type == 0 ? 10 : 40 + file}}}}});
    }
    // The loop spans files 21 to 30, ten files. Level 31 plays file 21 again and level 35 plays
    // file 21 + (35 - 21) % 10 = 25.
    return nlohmann::json{{"LoopStartLevel", 21}, {"LevelCount", 30}, {"LevelsInfo", rows}}.dump();
}

class SagaTest : public test::QuietFirstSceneTest {
protected:
    // The config provider captures `this` and looks at this flag when it is asked, so a test can
    // switch it on after SetUp, before it enters the menu.
    bool preBoosters = false;

    void SetUp() override {
        QuietFirstSceneTest::SetUp();
        test::LadderStartedBefore();
        // Fixes the answers for three keys, so the tests do not depend on their configured values.
        // For other keys nullopt means that this provider has no value to give.
        ConfigSystem::AddConfigValueProvider([this](ConfigKey key) -> std::optional<std::string> {
            if (key == ConfigKey::SagaCoinIconsEnabled) return "true";
            if (key == ConfigKey::SagaChestEnabled) return "false";
            if (key == ConfigKey::PreBoosterEnabled) return preBoosters ? "true" : "false";
            return std::nullopt;
        });
        std::string error;
        auto index = LevelsInfoData::Parse(IndexText(), error);
        // Stops here with the parser's message if the index is malformed, since the next line
        // moves the parsed value out of the optional.
        ASSERT_TRUE(index.has_value()) << error;
        LevelAddressableHelper::SetLevelsInfo(std::move(index));
    }

    // Gives a scene load at most 600 frames, so a stuck load fails the test instead of hanging it.
    // The assertion is fatal for this helper alone: it returns to the caller, which carries on.
    void WaitForSwitch() {
        for (int i = 0; i < 600 && SceneHandler::IsSceneLoadInProgress(); ++i) TickFrames(1);
        ASSERT_FALSE(SceneHandler::IsSceneLoadInProgress());
    }

    // Enters the menu at `level` and lets its first frames run.
    SagaController* EnterMenu(int level, bool afterWin = false) {
        LevelHelper::SetLevelIndex(level);
        // The flag travels as a scene load parameter and is therefore set before LoadScene.
        // Without it the menu is entered as on an ordinary visit.
        if (afterWin) SceneHandler::SetSceneLoadParameter("AfterWin", true);
        SceneHandler::LoadScene(SceneType::Menu, "test", false);
        WaitForSwitch();
        TickFrames(2);
        return SagaController::Instance();
    }

    MenuPlayButton* PlayButton() { return engine::GameObject::FindObjectOfType<MenuPlayButton>(); }

    // Calls the handlers in the order of a real click: down, up, click. They are called directly,
    // so neither the button's position on screen nor the input system matters.
    void Press() {
        auto* button = PlayButton()->GetComponent<NuboButton>();
        engine::PointerEventData data;
        data.pointerPress = button->GetGameObject();
        button->OnPointerDown(data);
        button->OnPointerUp(data);
        button->OnPointerClick(data);
    }

    // The cast gives null when the view is not a Track, so callers check the result before they
    // use it.
    static Track* CellAt(SagaController* saga, int dataIndex) {
        return dynamic_cast<Track*>(saga->Scroller()->GetCellViewAtDataIndex(dataIndex));
    }
};

// The path runs from the highest level to the lowest. At level 12 the front is 61, entry 49 is 12
// and the last is 2: 49 coming, the current one and ten passed make 60. At level 1 nothing has
// been passed, which leaves 50.
TEST_F(SagaTest, PathHoldsTenPassedTheCurrentAtEntry49AndFortyNineComing) {
    struct Case {
        int level;
        size_t entries;
        int lowest;
        LevelType currentType;
    };
    // Level 45 lies past the last file: its file is 21 + (45 - 21) % 10 = 25.
    for (const Case c : {Case{1, 50, 1, LevelType::Normal}, Case{12, 60, 2, LevelType::SuperHard},
                         Case{45, 60, 35, LevelType::SurvivorMode}}) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        SagaController* saga = EnterMenu(c.level);
        ASSERT_NE(saga, nullptr);
        const auto& data = saga->Data();
        ASSERT_EQ(data.size(), c.entries);
        EXPECT_EQ(data.front().levelId, c.level + 49);
        EXPECT_EQ(data[49].levelId, c.level);
        EXPECT_EQ(data[49].diff, 0);
        EXPECT_EQ(data[49].levelType, c.currentType);
        EXPECT_EQ(data.back().levelId, c.lowest);
        // `diff` is signed: positive for coming levels, negative for passed ones. At level 45 the
        // path reaches level 94, so the type comparison also covers levels that lie in the loop.
        for (size_t i = 0; i < data.size(); ++i) {
            EXPECT_EQ(data[i].diff, data[i].levelId - c.level);
            EXPECT_EQ(data[i].levelType, LevelHelper::GetLevelType(data[i].levelId));
        }
        EXPECT_EQ(saga->Scroller()->NumberOfCells(), static_cast<int>(c.entries));
        Track* current = CellAt(saga, 49);
        ASSERT_NE(current, nullptr) << "the path shows the current level";
        EXPECT_EQ(current->GetLevelId(), c.level);
    }
    // The loop repeats files 21..30 with the index's types.
    EXPECT_EQ(LevelHelper::GetLevelType(35), LevelType::SurvivorMode);
}

// Calls Prepare on a single instantiated cell, without a menu. The same object is used throughout
// because a recycling list hands used cells to other levels, so each Prepare has to undo what the
// previous one switched on. The second argument is the distance from level 8: 10 is 2, 5 is -3 and
// 9 is 1.
TEST_F(SagaTest, CellLooksByDistanceAndLevelType) {
    LevelHelper::SetLevelIndex(8);
    engine::GameObject* object = engine::Templates::Instantiate("Menu/SagaTrack");
    auto* track = object->GetComponent<Track>();
    ASSERT_NE(track, nullptr);
    auto* extrasHard = object->GetTransform()->Find("LevelRoot/Extras/Hard")->GetGameObject();
    auto* hardCard = object->GetTransform()->Find("LevelRoot/Cards/Hard")->GetGameObject();

    // A coming Hard level: its own colours, extras, card and coin amount.
    track->Prepare(10, 2, LevelType::Hard);
    EXPECT_EQ(track->StatusImage()->GetColor(), track->GetTrackData(2).TrackColor.Color);
    EXPECT_TRUE(extrasHard->ActiveSelf());
    EXPECT_TRUE(hardCard->ActiveSelf());
    EXPECT_TRUE(track->IsCoinShown());
    EXPECT_EQ(track->CoinText(), "50");
    EXPECT_FLOAT_EQ(track->LevelRoot()->GetLocalScale().x, 0.8f);
    EXPECT_FALSE(track->IsMultiplierShown()) << "no level-type multiplier in the game: factor 1";

    // The same cell recycled for a passed level: nothing of the Hard look stays.
    track->Prepare(5, -3, LevelType::Medium);
    // A level three steps back is expected to have the colour for distance -1, so passed levels
    // share one look. Level 5 is Medium and pays 45 in the index, yet its coin is hidden once
    // passed.
    const TrackData passed = track->GetTrackData(-1);
    EXPECT_EQ(track->StatusImage()->GetColor(), passed.TrackColor.Color);
    EXPECT_FALSE(extrasHard->ActiveSelf());
    EXPECT_FALSE(hardCard->ActiveSelf());
    EXPECT_FALSE(track->IsCoinShown());

    // A coming Normal level and the current level.
    track->Prepare(9, 1, LevelType::Normal);
    const engine::Color comingNormal = track->StatusImage()->GetColor();
    // The index does pay 10 for level 9, but a Normal level shows no coin on its cell.
    EXPECT_FALSE(track->IsCoinShown());
    track->Prepare(8, 0, LevelType::Normal);
    EXPECT_NE(track->StatusImage()->GetColor(), comingNormal);
    EXPECT_FLOAT_EQ(track->LevelRoot()->GetLocalScale().x, 1.0f);
    EXPECT_TRUE(object->GetTransform()->Find("LevelRoot/Glow")->GetGameObject()->ActiveSelf());
}

// Level 8: at 7 the menu flow first asks for a rating.
TEST_F(SagaTest, PlayLoadsTheGameSceneWithLevelIndexAndGameStartType) {
    EnterMenu(8);
    Tick(1.5);  // the flow has released input
    ASSERT_FALSE(MenuFlowManagerBase::IsInputBlocked());
    Press();
    EXPECT_TRUE(PlayButton()->IsSceneLoadInProgress());
    Press();  // a second press while loading does nothing
    WaitForSwitch();
    EXPECT_EQ(SceneHandler::GetCurrentScene(), SceneType::Game);
    // The fallbacks, -1 here and SurvivorMode below, differ from the expected values, so a
    // parameter that was never set fails the test.
    EXPECT_EQ(SceneHandler::GetSceneLoadParameter<int>("LevelIndex", -1), 8);
    EXPECT_EQ(SceneHandler::GetSceneLoadParameter<GameType>("GameStartType", GameType::SurvivorMode), GameType::Normal);
}

// A larger number means a higher priority: the lives check (100) runs before the network check
// (10) although it was added second. The first check to return false gets its own failure callback
// and ends the run, so "network" is missing from the first list.
TEST_F(SagaTest, AFailingHighPriorityCheckStopsBeforeTheLowOneAndNothingLoads) {
    std::vector<std::string> calls;
    // Captured by reference, so changing it later changes the answer of the check already
    // registered.
    bool livesLeft = false;
    EnterGameplayHelper::AddPlayCheck(
        [&] {
            calls.push_back("network");
            return true;
        },
        [&] { calls.push_back("network failed"); }, 10);
    EnterGameplayHelper::AddPlayCheck(
        [&] {
            calls.push_back("lives");
            return livesLeft;
        },
        [&] { calls.push_back("lives failed"); }, 100);
    EnterMenu(8);
    Tick(1.5);
    Press();
    EXPECT_EQ(calls, (std::vector<std::string>{"lives", "lives failed"}));
    EXPECT_FALSE(PlayButton()->IsSceneLoadInProgress());
    EXPECT_FALSE(SceneHandler::IsSceneLoadInProgress());

    livesLeft = true;  // the button stays usable
    calls.clear();
    Press();
    EXPECT_EQ(calls, (std::vector<std::string>{"lives", "network"}));
    WaitForSwitch();
    EXPECT_EQ(SceneHandler::GetCurrentScene(), SceneType::Game);
}

TEST_F(SagaTest, PreBoostersOnOpenTheirScreenInsteadOfLoading) {
    // Set before the menu is entered; the press is then expected to leave both the button and the
    // scene handler idle.
    preBoosters = true;
    EnterMenu(7);
    Tick(1.5);
    Press();
    EXPECT_FALSE(PlayButton()->IsSceneLoadInProgress());
    EXPECT_FALSE(SceneHandler::IsSceneLoadInProgress());
}

// Level 25 lies within the 30 files, so it takes the type of file 25 directly, without the loop.
// The level still starts with the Normal game type, and a warning is logged at the press.
TEST_F(SagaTest, SurvivorModeLevelPlaysAsANormalLevelWithAWarning) {
    EnterMenu(25);
    Tick(1.5);
    Press();
    EXPECT_TRUE(Logs().Contains("is a SurvivorMode level", engine::LogLevel::Warning));
    WaitForSwitch();
    EXPECT_EQ(SceneHandler::GetCurrentScene(), SceneType::Game);
    EXPECT_EQ(SceneHandler::GetSceneLoadParameter<GameType>("GameStartType", GameType::SurvivorMode), GameType::Normal);
}

TEST_F(SagaTest, AfterAWinTheFlowPlaysTheProgressStepAndTheCurrentCellMovesByOne) {
    SagaController* saga = EnterMenu(8);
    Tick(1.5);
    Track* before = CellAt(saga, 49);
    ASSERT_NE(before, nullptr);
    EXPECT_EQ(before->GetLevelId(), 8);

    // The second visit has the level raised by one: entry 49 is now level 9 and level 8 has moved
    // to entry 50. The cells are fetched again from the new controller.
    SagaController* won = EnterMenu(9, /*afterWin=*/true);
    ASSERT_NE(won, nullptr);
    ASSERT_TRUE(won->IsAfterWin());
    Track* current = won->ActiveLevelTrack();
    ASSERT_NE(current, nullptr);
    EXPECT_EQ(current->GetLevelId(), 9);
    const engine::Color comingLook = current->GetTrackData(1).TrackColor.Color;
    EXPECT_EQ(current->StatusImage()->GetColor(), comingLook) << "shown as a coming level until the step";
    EXPECT_FLOAT_EQ(current->LevelRoot()->GetLocalScale().x, 0.8f);
    Track* passed = CellAt(won, 50);
    ASSERT_NE(passed, nullptr);
    EXPECT_EQ(passed->GetLevelId(), 8);
    EXPECT_EQ(passed->StatusImage()->GetColor(), passed->GetTrackData(-1).TrackColor.Color);

    engine::RecyclingListView* list = won->Scroller();
    // Read before time advances, as the scroll of the step is measured from here.
    const float startPosition = list->GetScrollPosition();
    Tick(0.5);  // the flow's first item runs 0.4 s after the load; the step starts at once after a win
    EXPECT_TRUE(MenuFlowManagerBase::IsInputBlocked()) << "input waits for the step";
    Tick(0.6);
    // By now 1.1 s have passed and the step is over. The distance is compared without its
    // direction: 9% of the viewport, give or take one unit.
    EXPECT_NEAR(std::abs(list->GetScrollPosition() - startPosition), 0.09f * list->ViewportSize(), 1.0f);
    const engine::Color shown = current->StatusImage()->GetColor(), wanted = current->GetTrackData(0).TrackColor.Color;
    // The colour is compared by channel with a small tolerance, which allows for rounding at the
    // end of the change from the coming look.
    EXPECT_NEAR(shown.r, wanted.r, 1e-4);
    EXPECT_NEAR(shown.g, wanted.g, 1e-4);
    EXPECT_NEAR(shown.b, wanted.b, 1e-4);
    EXPECT_FLOAT_EQ(current->LevelRoot()->GetLocalScale().x, 1.0f);
    EXPECT_FALSE(MenuFlowManagerBase::IsInputBlocked());
    EXPECT_FALSE(MenuFlowManagerBase::IsFlowInProgress());
}

TEST_F(SagaTest, CoinBarShowsTheVisibleCoins) {
    // Stored before the menu loads, so the first text checked is the one the bar shows on entry.
    InventoryHelper::SetInventoryItem(InventoryItemType::Currency1, 240);
    EnterMenu(3);
    engine::GameObject* canvas = engine::GameObject::FindWithTag("MainCanvas");
    ASSERT_NE(canvas, nullptr);
    engine::Transform* amount = canvas->GetTransform()->Find("CoinBar/Amount");
    ASSERT_NE(amount, nullptr);
    auto* text = amount->GetGameObject()->GetComponent<engine::Text>();
    EXPECT_EQ(text->GetText(), "240");
    InventoryHelper::AddInventoryItem(InventoryItemType::Currency1, 10, "test");
    // No frame runs after the grant, so the bar has to update its text within the AddInventoryItem
    // call.
    EXPECT_EQ(text->GetText(), "250");
}

}  // namespace
}  // namespace quorlin
