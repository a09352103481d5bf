/*
 * Exercises the built Game scene from the outside: camera framing, carriage pieces, interface
 * texts, warning tip, trigger relays, picture library and game type. The fixture brings start-up
 * to the point where a scene can be built; a test that needs a board stores a level string, calls
 * BuildGame and ticks a frame before it looks anything up. The order matters, because the build
 * takes its board, texts and colours from what was stored before it. Smaller tests skip the build
 * and add a component to a bare object. Expectations are read from live objects found by name, so
 * renaming a scene object breaks them.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/Animator.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Graphic.h"
#include "engine/GraphicRaycaster.h"
#include "engine/Renderer.h"
#include "engine/SceneManager.h"
#include "engine/Text.h"
#include "engine/Transform.h"
#include "game/Game/AnimTriggerHelpers.h"
#include "game/Game/CameraController.h"
#include "game/Game/EventManager.h"
#include "game/Game/EventName.h"
#include "game/Game/GameControllerData.h"
#include "game/Game/GameManager.h"
#include "game/Game/GameplayMaterialHelper.h"
#include "game/Game/ImageLibrary.h"
#include "game/Game/LevelBoard.h"
#include "game/Game/LevelText.h"
#include "game/Game/MovesText.h"
#include "game/Modules/GameScenes.h"
#include "game/Modules/Monetization/EndGameOffer/EGOAcceptType.h"
#include "game/Modules/StartupHookRunner.h"
#include "game/Modules/Utility/GameEventHub/GameEventHubHelper.h"
#include "game/Modules/Utility/Initializer/Initializer.h"
#include "game/Modules/Utility/Level/LevelAddressableHelper.h"
#include "game/Modules/Utility/Level/LevelHelper.h"
#include "tests/support/AppFixture.h"
#include "tests/support/BoardHost.h"
#include "tests/support/QuietFirstScene.h"

namespace quorlin {
namespace {

class GameScenePresentationTest : public test::AppFixture {
protected:
    // The order is fixed: the road hook runs ahead of the initializer, and the quiet scene loads
    // after the wait for Config. That wait ends as soon as Config reports completion and gives up
    // after 30 frames, so a stalled initializer cannot hang the run.
    void SetUp() override {
        AppFixture::SetUp();
        StartupHookRunner::RunBeforeFirstScene({quorlin::test::kStartupRoadHook});
        Initializer::Initialize([] {});
        for (int i = 0; i < 30 && !Initializer::IsInitCompleted(InitializableType::Config); ++i) TickFrames(1);
        quorlin::test::LoadQuietFirstScene();
        TickFrames(1);
    }

    // A board of `rows` x `cols` whose only passenger stands beside its seat.
    static std::string Board(int rows, int cols) {
        // Both sizes must be at least 1, since the seat is written to the first cell without a
        // check. The level allows a single move, which is the starting count the offer test builds
        // on.
        std::vector<std::string> picture(static_cast<size_t>(rows), std::string(static_cast<size_t>(cols), '.'));
        picture[0][0] = 'S';
        return test::LevelText(picture, {{{1, 0}, {0, 0}}}, R"({"moveCount": 1})");
    }

    // Looks the main camera up on every call, so after a rebuild it reads the new camera and not
    // the one destroyed before.
    static float Size() { return engine::Camera::Main()->GetOrthographicSize(); }
};

TEST_F(GameScenePresentationTest, CameraFramesTheBoardByItsColumnsAndRows) {
    struct Case {
        int rows, cols;
        float size;
    };
    // Up to three columns the size stays at 6. Further columns widen it by up to three steps: 4x6
    // gives 6 + 3 * 0.8333333 = 8.5, and 10x8 also gets three steps, not five. The step is
    // 0.8333333 in the rows up to 8 and 0.9266666 in those from 9, so 8x5 gives 7.6667 and 9x5
    // gives 7.8533. In the two tall cases the numerator is half the rows plus 0.3: 12x3 gives 6.3
    // / 0.65625 = 9.6.
    for (const Case& c :
         {Case{3, 2, 6.0f}, Case{3, 3, 6.0f}, Case{8, 5, 6.0f + 0.8333333f * 2}, Case{9, 5, 6.0f + 0.9266666f * 2},
          Case{4, 6, 8.5f}, Case{10, 8, 6.0f + 0.9266666f * 3},
          // Tall and narrow: the rows, not the columns, set the view.
          Case{12, 3, 6.3f / (1.0f - 660.0f / 1920.0f)}, Case{10, 3, 5.3f / (1.0f - 660.0f / 1920.0f)}}) {
        // Clears the previous pass's controller and camera at once, so that the size read below
        // belongs to the board just built. On the first pass a name that is not found is simply
        // skipped.
        for (const char* name : {"GameManager", "Main Camera"})
            if (engine::GameObject* old = engine::GameObject::Find(name)) engine::GameObject::DestroyImmediate(old);
        LevelAddressableHelper::SetLevelDataString(Board(c.rows, c.cols));
        GameScenes::BuildGame();
        TickFrames(1);
        EXPECT_NEAR(Size(), c.size, 1e-4f) << c.rows << "x" << c.cols;
    }
}

// Nine rows start with the larger step, 6 + 2 * 0.9266666 = 7.8533. Once the offer is accepted the
// same board is expected at the smaller step, 6 + 2 * 0.8333333 = 7.6667, though its rows have not
// changed.
TEST_F(GameScenePresentationTest, AfterTheOfferABigBoardReturnsToTheOrdinaryFraming) {
    LevelAddressableHelper::SetLevelDataString(Board(9, 5));
    GameScenes::BuildGame();
    TickFrames(1);
    GameManager& gm = *GameManager::instance();
    gm.LevelFailed("out-of-moves");
    ParameterDictionary accept{
        {EndGameOfferAcceptParameters::AcceptType, ParamValue::Enum(EGOAcceptType::AdWatch, "AdWatch")}};
    GameEventHubHelper::TriggerEvent(GameEventType::EndGameOfferUsed, accept, std::nullopt);
    // Size and counters are read 0.6 seconds after the event, not straight after it. The level
    // began with one move, so a count of 6 means that accepting the offer added five.
    Tick(0.6);
    EXPECT_NEAR(Size(), 6.0f + 0.8333333f * 2, 1e-4f);
    EXPECT_EQ(gm.useCounts.rewardedMoveEGOUseCount, 1);
    EXPECT_EQ(gm.moveCount(), 6);
}

TEST_F(GameScenePresentationTest, CarriagePiecesFrameTheBoardAndTheirRailsStayWithTheController) {
    LevelAddressableHelper::SetLevelDataString(Board(7, 3));
    GameScenes::BuildGame();
    TickFrames(1);
    GameManager& gm = *GameManager::instance();
    engine::Transform* board = gm.Board()->BoardObject();
    struct Case {
        const char* name;
        engine::Vector3 at;
        bool rail;
    };
    // The number in a name is the length of the side the piece runs along, and its offset is half
    // of the other dimension. With 7 rows and 3 columns, Left_7 sits at x = -3 / 2 = -1.5 and
    // Front_3 at y = -7 / 2 = -3.5. A board of another size needs other names here as well as
    // other positions.
    for (const Case& c : {Case{"Left_7", {-1.5f, 0, 0}, true}, Case{"Right_7", {1.5f, 0, 0}, true},
                          Case{"Front_3", {0, -3.5f, 0}, true}, Case{"Back_3", {0, 3.5f, 0}, false}}) {
        engine::Transform* piece = board->Find(c.name);
        ASSERT_NE(piece, nullptr) << c.name;
        EXPECT_NEAR(piece->GetLocalPosition().x, c.at.x, 1e-5f) << c.name;
        EXPECT_NEAR(piece->GetLocalPosition().y, c.at.y, 1e-5f) << c.name;
        auto* body = piece->Find("Body")->GetComponent<engine::Renderer>();
        EXPECT_EQ(body->GetSharedMaterial(), GameplayMaterialHelper::Get(LevelType::Normal).TrainMat) << c.name;
        EXPECT_EQ(piece->Find("rail"), nullptr);  // moved out, or none
        EXPECT_EQ(piece->Find("Rails"), nullptr);
    }
    // Rails are counted among the controller's direct children, under either spelling of the name.
    // Together with the checks above, this shows that they were moved off the pieces and not just
    // deleted.
    int rails = 0;
    for (engine::Transform* child : gm.GetTransform()->Children()) {
        const std::string& name = child->GetGameObject()->GetName();
        rails += name == "rail" || name == "Rails" ? 1 : 0;
    }
    EXPECT_EQ(rails, 3);
}

TEST_F(GameScenePresentationTest, MovesTextShowsEveryUpdate) {
    engine::GameObject* go = engine::GameObject::Create("Moves");
    auto* text = go->AddComponent<engine::Text>();
    go->AddComponent<MovesText>();
    // No frame passes between the event and the check, so the text has to change within
    // TriggerEvent itself.
    EventManager::TriggerEvent(EventName::MovesUpdated, 7);
    EXPECT_EQ(text->GetText(), "7");
    EventManager::TriggerEvent(EventName::MovesUpdated, -1);  // moves of a level without a limit go below 0
    EXPECT_EQ(text->GetText(), "-1");
}

TEST_F(GameScenePresentationTest, LevelTextShowsTheStoredNameAtTheStart) {
    engine::GameObject* go = engine::GameObject::Create("LevelText");
    auto* text = go->AddComponent<engine::Text>();
    // Added before any level exists, so the component must pick the name up later, when the scene
    // is built, and not only on creation.
    go->AddComponent<LevelText>();
    EXPECT_EQ(text->GetText(), "");  // no level yet
    LevelHelper::SetLevelIndex(12);
    LevelAddressableHelper::SetLevelDataString(Board(3, 3));
    GameScenes::BuildGame();
    TickFrames(1);
    EXPECT_EQ(text->GetText(), "Level 12");
}

// The Game scene's own interface names the level in the level type's colour,
// and leaves the board's taps alone.
TEST_F(GameScenePresentationTest, TheGameSceneInterfaceNamesTheLevel) {
    LevelHelper::SetLevelIndex(7);
    LevelAddressableHelper::SetLevelDataString(Board(3, 3));
    GameScenes::BuildGame();
    TickFrames(1);
    engine::GameObject* hud = engine::GameObject::Find("GameHud");
    ASSERT_NE(hud, nullptr);
    engine::Transform* label = hud->GetTransform()->Find("TopBar/LevelText");
    ASSERT_NE(label, nullptr);
    auto* text = label->GetGameObject()->GetComponent<engine::Text>();
    ASSERT_NE(text, nullptr);
    EXPECT_TRUE(label->GetGameObject()->ActiveInHierarchy());
    EXPECT_EQ(text->GetText(), "Level 7");
    EXPECT_EQ(text->GetColor(), GameplayMaterialHelper::Get(LevelType::Normal).LevelTextMat->GetColor());
    // Only the interface's buttons (the booster popups' close buttons and the
    // boosters' daily-quest reminders among them) take taps; its texts,
    // backgrounds and popups let them through to the board.
    ASSERT_NE(hud->GetComponent<engine::GraphicRaycaster>(), nullptr);
    std::vector<std::string> catching;
    for (engine::Graphic* graphic : hud->GetComponentsInChildren<engine::Graphic>(true))
        if (graphic->GetRaycastTarget()) catching.push_back(graphic->GetGameObject()->GetName());
    // Sorting makes the comparison independent of the order in the hierarchy, while duplicates are
    // kept, so both Close buttons and both QuestTracker objects must be present. A new graphic
    // that takes taps fails this test until its name is added to the list.
    std::sort(catching.begin(), catching.end());
    EXPECT_EQ(catching, (std::vector<std::string>{"Close", "Close", "QuestTracker", "QuestTracker", "SettingsButton",
                                                  "SideSkip", "SwapButton", "TeleportButton"}));
}

// The interface shows the moves and the large top background only for a level
// that counts moves (or time); a free level gets the small background alone.
TEST_F(GameScenePresentationTest, TheGameSceneInterfaceShowsMovesOnlyForALimitedLevel) {
    struct Case {
        const char* extra;
        bool moves;
        bool large;
        // Compared only when moves is true; the empty strings in the other rows are placeholders.
        const char* shown;
    } cases[] = {
        {R"({"moveCount": 4})", true, true, "4"},
        {R"({"moveCount": 0, "levelTime": 30})", false, true, ""},
        {R"({"moveCount": 0})", false, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.extra);
        LevelAddressableHelper::SetLevelDataString(test::LevelText({"S..", "..."}, {{{1, 0}, {0, 0}}}, c.extra));
        GameScenes::BuildGame();
        TickFrames(1);
        engine::GameObject* hud = engine::GameObject::Find("GameHud");
        ASSERT_NE(hud, nullptr);
        // A path that is not found counts as hidden, and so does an object whose parent is
        // inactive.
        auto active = [hud](const char* path) {
            engine::Transform* t = hud->GetTransform()->Find(path);
            return t && t->GetGameObject()->ActiveInHierarchy();
        };
        EXPECT_EQ(active("MovesDisplay"), c.moves);
        EXPECT_EQ(active("LargeTopBackground"), c.large);
        EXPECT_EQ(active("SmallTopBackground"), !c.large);
        if (c.moves) {
            auto* text =
                hud->GetTransform()->Find("MovesDisplay/MovesText")->GetGameObject()->GetComponent<engine::Text>();
            EXPECT_EQ(text->GetText(), c.shown);
        }
        // The next pass looks the interface up by name again, so this one has to be gone first,
        // along with its controller and camera.
        engine::GameObject::DestroyImmediate(hud);
        if (engine::GameObject* controller = engine::GameObject::Find("GameManager"))
            engine::GameObject::DestroyImmediate(controller);
        if (engine::GameObject* camera = engine::GameObject::Find("Main Camera"))
            engine::GameObject::DestroyImmediate(camera);
        TickFrames(1);
    }
}

// A warning posted on the bus shows its text for the length of the tooltip's
// clip, then the tip is gone; a second warning shows again with its own text.
TEST_F(GameScenePresentationTest, AWarningTooltipShowsItsTextForItsClipAndGoes) {
    LevelAddressableHelper::SetLevelDataString(Board(3, 3));
    GameScenes::BuildGame();
    TickFrames(1);
    engine::Transform* tip = engine::GameObject::Find("GameHud")->GetTransform()->Find("WarningTooltip");
    ASSERT_NE(tip, nullptr);
    auto* animator = tip->GetGameObject()->GetComponent<engine::Animator>();
    ASSERT_NE(animator, nullptr);
    engine::GameObject* label = tip->Find("Text")->GetGameObject();
    const float length = animator->GetClipLength("ShowWarningTooltip");
    // Keeps the first wait below, length - 0.2, clearly above zero.
    ASSERT_GT(length, 0.5f);
    EXPECT_FALSE(label->ActiveInHierarchy());

    EventManager::TriggerEvent(EventName::WarningTooltip, std::string("Not enough room"));
    EXPECT_TRUE(label->ActiveInHierarchy());
    EXPECT_EQ(label->GetComponent<engine::Text>()->GetText(), "Not enough room");
    // Checks 0.2 seconds either side of the clip's end: the label is still shown at length - 0.2
    // and gone at length + 0.2.
    Tick(length - 0.2);
    EXPECT_TRUE(label->ActiveInHierarchy());
    Tick(0.4);
    EXPECT_FALSE(label->ActiveInHierarchy());

    EventManager::TriggerEvent(EventName::WarningTooltip, std::string("Again"));
    EXPECT_TRUE(label->ActiveInHierarchy());
    EXPECT_EQ(label->GetComponent<engine::Text>()->GetText(), "Again");
    // Destroyed, it stops listening.
    const size_t listening = EventManager::ListenerCount(EventName::WarningTooltip);
    // The frame after Destroy lets the removal take effect before listeners are counted. Exactly
    // one must go, and the last event must then pass without reaching the destroyed tip.
    engine::GameObject::Destroy(tip->GetGameObject());
    TickFrames(1);
    EXPECT_EQ(EventManager::ListenerCount(EventName::WarningTooltip), listening - 1);
    EventManager::TriggerEvent(EventName::WarningTooltip, std::string("After"));
}

TEST_F(GameScenePresentationTest, TriggerRelaysInvokeByIndex) {
    engine::GameObject* go = engine::GameObject::Create("Relay");
    int calls = 0;
    auto* multiple = go->AddComponent<AnimMultipleTriggerHelper>();
    // Each callback adds a different power of ten, so the sum tells which ones ran. Indices start
    // at 0: Trigger(1) adds 10, while Trigger(3) is past the last index, 2, and only logs.
    multiple->onAnimTriggers = {[&] { calls += 1; }, [&] { calls += 10; }, [&] { calls += 100; }};
    multiple->Trigger(1);
    multiple->Trigger(3);
    EXPECT_EQ(calls, 10);
    EXPECT_TRUE(Logs().Contains("Anim trigger index 3 is out of range"));
    auto* quiet = go->AddComponent<MultipleAnimTriggerHelper>();
    quiet->onAnimTrigger = {[&] { calls += 1000; }};
    // A negative index is ignored and index 0 adds 1000, giving 10 + 1000 = 1010.
    quiet->Trigger(-1);
    quiet->Trigger(0);
    EXPECT_EQ(calls, 1010);
}

TEST_F(GameScenePresentationTest, ImageLibraryKnowsTheFourRewardPictures) {
    engine::GameObject* go = engine::GameObject::Create("ImageLibrary");
    go->AddComponent<ImageLibrary>();
    ASSERT_NE(ImageLibrary::Instance(), nullptr);
    EXPECT_EQ(ImageLibrary::Instance()->GetRewardImage(InventoryItemType::Currency1), "Coin");
    EXPECT_EQ(ImageLibrary::Instance()->GetRewardImage(InventoryItemType::WheelSpinTicket), "WheelSpinTicket");
    // A type without a picture yields nullopt, not an empty name.
    EXPECT_EQ(ImageLibrary::Instance()->GetRewardImage(InventoryItemType::Life), std::nullopt);
    // A second library removes itself.
    engine::GameObject::Create("ImageLibrary2")->AddComponent<ImageLibrary>();
    // The check waits a frame for the duplicate to go; the first library must remain the instance.
    TickFrames(1);
    EXPECT_EQ(ImageLibrary::Instance()->GetGameObject(), go);
}

TEST_F(GameScenePresentationTest, SourcePrefixOutlivesTheGameSceneButTheActiveTypeDoesNot) {
    GameControllerData::SetActiveGameType(GameType::SurvivorMode);
    EXPECT_EQ(GameControllerData::GetSourcePrefix(), "survivor_mode_");
    EXPECT_EQ(GameControllerData::GetActiveGameType(), GameType::Normal);  // not in the Game scene
    // Setting Normal empties the prefix, which also keeps the survivor value from carrying over
    // into later tests.
    GameControllerData::SetActiveGameType(GameType::Normal);
    EXPECT_EQ(GameControllerData::GetSourcePrefix(), "");
}

}  // namespace
}  // namespace quorlin
