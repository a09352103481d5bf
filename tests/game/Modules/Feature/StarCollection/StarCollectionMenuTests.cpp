/*
 * Drives the star collection event through its whole menu flow with the shipped configuration: the
 * intro starts the slot's event, the list shows its steps, the bar fills after a win, and
 * completed steps pay out on the reward screen. The tests enter real scenes, tick frames until a
 * screen opens or a gain is shown, and read results from widget texts, from the persisted progress
 * and from the inventory. A win is either played by taps on a built board or stored with
 * AddProgress before the menu loads. Either way the gain stays recorded as the last added progress
 * until the bar has shown it or the menu is left, and then reads 0. Screens, clock and stored data
 * are shared by the whole app, so the order of storing, loading a scene and ticking decides what a
 * menu shows.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/AudioPlayback.h"
#include "engine/Camera.h"
#include "engine/Clock.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Input.h"
#include "engine/RectTransform.h"
#include "engine/Text.h"
#include "engine/Transform.h"
#include "game/Game/GameManager.h"
#include "game/Game/LevelBoard.h"
#include "game/League/LevelSuccess/LeagueLevelSuccessScreen.h"
#include "game/Modules/Feature/Multiplier/MultiplierManager.h"
#include "game/Modules/Feature/StarCollection/StarCollectionBar.h"
#include "game/Modules/Feature/StarCollection/StarCollectionHelper.h"
#include "game/Modules/Feature/StarCollection/StarCollectionIntroScreen.h"
#include "game/Modules/Feature/StarCollection/StarCollectionScreen.h"
#include "game/Modules/Feature/StarCollection/StarCollectionScreenItem.h"
#include "game/Modules/Feature/WinStreakMultiplier/WinStreakMultiplierManager.h"
#include "game/Modules/GameScenes.h"
#include "game/Modules/UI/RewardScreen/RewardScreen.h"
#include "game/Modules/UI/RewardScreen/RewardScreenHelper.h"
#include "game/Modules/UI/Saga/SagaController.h"
#include "game/Modules/UI/Saga/Track.h"
#include "game/Modules/UI/ScreenManager.h"
#include "game/Modules/UI/Tooltip/RewardTooltipItem.h"
#include "game/Modules/UI/Tooltip/TooltipHelper.h"
#include "game/Modules/UI/Tooltip/TooltipView.h"
#include "game/Modules/Utility/Collectible/CurrencyCollectible.h"
#include "game/Modules/Utility/Config/ConfigCacheSystem.h"
#include "game/Modules/Utility/Config/ConfigSystem.h"
#include "game/Modules/Utility/GameEventHub/GameEventHubHelper.h"
#include "game/Modules/Utility/Inventory/InventoryHelper.h"
#include "game/Modules/Utility/Level/LevelAddressableHelper.h"
#include "game/Modules/Utility/Level/LevelHelper.h"
#include "game/Modules/Utility/MenuFlow/MenuFlowManagerBase.h"
#include "game/Modules/Utility/Persistence/PersistenceManagerOld.h"
#include "game/Modules/Utility/SceneHandler/SceneHandler.h"
#include "game/Modules/Utility/SceneHandler/SceneLoadParametersKeys.h"
#include "tests/support/AppFixture.h"
#include "tests/support/BoardHost.h"
#include "tests/support/DailyRewardClaimed.h"
#include "tests/support/ScreenProbe.h"
#include "tests/support/ShippedContent.h"
#include "tests/support/ShippedStart.h"
#include "tests/support/TournamentLadder.h"

namespace quorlin {
namespace {

using H = StarCollectionHelper;
using T = InventoryItemType;

// The shipped start-up and configuration with the star collection switched
// on (open level 12, the shipped step files: 10, 30, 40, ... stars, the first
// step paying 25 coins), in the menu.
class StarCollectionMenuTest : public test::AppFixture {
protected:
    // The two test states and the shipped start-up come first, then the override for the event.
    // The provider answers for one key and returns nullopt for the rest, so the other settings
    // keep their configured values.
    void SetUp() override {
        AppFixture::SetUp();
        test::LadderStartedBefore();
        test::DailyRewardClaimedToday();
        analytics = test::StartWithShippedConfiguration([this] { TickFrames(1); });
        ASSERT_NE(analytics, nullptr);
        ConfigSystem::AddConfigValueProvider([](ConfigKey key) -> std::optional<std::string> {
            if (key == ConfigKey::StarCollectionEnabled) return "true";
            return std::nullopt;
        });
        // Clearing comes after the provider is added, so a value cached during start-up can't hide
        // the override.
        ConfigCacheSystem::Clear();
    }

    // Waits at most 900 frames, 15 seconds at 60 frames a second. Both conditions are needed: the
    // current scene may already be the wanted one while a reload of it is still running, as when a
    // test enters the menu twice.
    void WaitForScene(SceneType scene) {
        for (int i = 0; i < 900 && (SceneHandler::IsSceneLoadInProgress() || SceneHandler::GetCurrentScene() != scene);
             ++i)
            TickFrames(1);
        ASSERT_EQ(SceneHandler::GetCurrentScene(), scene);
    }
    // The level index and the after-win flag are set before the load is requested, so the menu
    // that comes up already finds both. Passing true makes it a visit after a win, where the bar
    // has a gain to show.
    void EnterMenu(int levelIndex, bool afterWin) {
        LevelHelper::SetLevelIndex(levelIndex);
        SceneHandler::SetSceneLoadParameter(SceneLoadParametersKeys::AfterWin, afterWin);
        SceneHandler::LoadScene(SceneType::Menu, "test", false);
        WaitForScene(SceneType::Menu);
    }
    // Frames until `done` holds or `seconds` passed.
    bool TickUntil(const std::function<bool()>& done, double seconds) {
        // The limit counts 60 frames to a second, so 8 seconds are 480 frames. The condition is
        // checked before each frame, so one that already holds costs none, and it is evaluated
        // once more for the result. Conditions that assign a pointer or latch a flag must
        // therefore bear being called again.
        for (int i = 0; i < static_cast<int>(seconds * 60) && !done(); ++i) TickFrames(1);
        return done();
    }
    // A null owner or a missing child fails the test with the path in the message and returns
    // false, so callers may pass the result of Open directly.
    bool Tap(engine::Component* owner, const char* path) {
        engine::Transform* t = owner ? owner->GetTransform()->Find(path) : nullptr;
        EXPECT_NE(t, nullptr) << path;
        return t && TapImage(t->GetGameObject());
    }
    // Yields the screen while it is active and null otherwise. A screen object that exists but is
    // closed counts as not open, so a null result does not mean that no such object exists.
    template <class S>
    static S* Open() {
        auto* screen = engine::GameObject::FindObjectOfType<S>();
        return screen && screen->isScreenActive ? screen : nullptr;
    }
    static std::string TextAt(engine::Component* owner, const char* path) {
        engine::Transform* t = owner ? owner->GetTransform()->Find(path) : nullptr;
        auto* text = t ? t->GetGameObject()->GetComponent<engine::Text>() : nullptr;
        return text ? text->GetText() : "<none>";
    }
    // Whether the drawn rectangles of two objects overlap.
    static bool Overlap(const engine::GameObject& a, const engine::GameObject& b) {
        // Corner 0 serves as the minimum and corner 2 as the maximum on both axes, which holds for
        // rectangles that are not rotated. The comparisons are strict, so rectangles that merely
        // share an edge do not overlap.
        engine::Vector3 ca[4], cb[4];
        a.GetComponent<engine::RectTransform>()->GetWorldCorners(ca);
        b.GetComponent<engine::RectTransform>()->GetWorldCorners(cb);
        return ca[0].x < cb[2].x && cb[0].x < ca[2].x && ca[0].y < cb[2].y && cb[0].y < ca[2].y;
    }
    // The plain count includes coins as soon as they are granted. The shown count lags behind
    // while granted coins are held for the reward screen, so comparing the two tells whether they
    // were released.
    static int Coins() { return InventoryHelper::GetInventoryItem(T::Currency1); }
    static int ShownCoins() { return InventoryHelper::GetInventoryItem(T::Currency1, true); }

    // Records the events sent since start-up, so a test can count the reports of a grant after the
    // whole flow has run.
    std::shared_ptr<test::RecordingAnalyticsPlatform> analytics;
};

// The first menu visit from level 12 offers the slot's event: the intro
// starts it, its button leads to the list of steps, whose button ends the step.
TEST_F(StarCollectionMenuTest, TheMenuOffersTheSlotsEventWhoseIntroStartsItAndLeadsToTheSteps) {
    EnterMenu(12, false);
    StarCollectionIntroScreen* intro = nullptr;
    // The lambda stores what it finds and tests it in one go, so intro holds the open screen as
    // soon as the wait succeeds.
    ASSERT_TRUE(TickUntil([&] { return (intro = Open<StarCollectionIntroScreen>()) != nullptr; }, 8));
    // A stored Id equal to the slot's Id is what marks the event as started. Nothing has been
    // tapped yet, so opening the intro alone must have written it.
    EXPECT_EQ(H::GetPersistedData().Id, H::GetId()) << "the event starts when its intro opens";
    EXPECT_FALSE(H::IsEventFinished());
    EXPECT_EQ(TextAt(intro, "Panel/Target"), "0/10");
    EXPECT_EQ(TextAt(intro, "Panel/Reward/Amount"), "25");
    EXPECT_EQ(TextAt(intro, "Panel/Time"), H::GetRemainingTimeString());
    auto* bar = StarCollectionBar::Current();
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->IsVisualsShown()) << "the bar shows the new event";
    EXPECT_EQ(bar->SliderText(), "0/10");

    Tick(0.5);
    ASSERT_TRUE(Tap(intro, "Panel/ContinueButton"));
    StarCollectionScreen* list = nullptr;
    ASSERT_TRUE(TickUntil([&] { return (list = Open<StarCollectionScreen>()) != nullptr; }, 2));
    // The closed intro is read through its old pointer, so this check relies on the screen object
    // outliving its closing.
    EXPECT_FALSE(intro->isScreenActive);
    Tick(0.5);
    // Rows: the last step on top; the first step is current, the others locked.
    std::vector<StarCollectionScreenItem*> rows;
    // Inactive rows and rows with a negative data index are left out. The list need not have every
    // step active at once, so the test asks for at least one row and checks whichever ones are
    // there.
    for (auto* item : engine::GameObject::FindObjectsOfType<StarCollectionScreenItem>())
        if (item->GetGameObject()->ActiveInHierarchy() && item->GetDataIndex() >= 0) rows.push_back(item);
    ASSERT_FALSE(rows.empty());
    for (auto* row : rows) {
        // Data indices run from the top of the list and steps from the bottom. With five steps,
        // data index 0 is step 4 and is labelled "5", while data index 4 is step 0, labelled "1"
        // and the current one.
        const int step = H::GetCollectionLength() - 1 - row->GetDataIndex();
        EXPECT_EQ(TextAt(row, "Index"), std::to_string(step + 1));
        EXPECT_EQ(row->Status(),
                  step == 0 ? StarCollectionScreenItemStatus::Current : StarCollectionScreenItemStatus::Lock);
    }
    EXPECT_TRUE(MenuFlowManagerBase::IsFlowInProgress()) << "the flow waits for the list to close";
    ASSERT_TRUE(Tap(list, "Panel/ContinueButton"));
    EXPECT_TRUE(TickUntil([] { return !MenuFlowManagerBase::IsFlowInProgress(); }, 6));
    EXPECT_FALSE(list->isScreenActive);

    // At rest the bar covers none of the saga's level circles in view.
    engine::GameObject* visuals = test::PartOf(*bar, "Visuals");
    auto* saga = engine::GameObject::FindObjectOfType<SagaController>();
    ASSERT_NE(saga, nullptr);
    engine::GameObject* path = test::PartOf(*saga, "Path");
    ASSERT_NE(visuals, nullptr);
    ASSERT_NE(path, nullptr);
    ASSERT_TRUE(visuals->ActiveInHierarchy());
    int circlesInView = 0;
    // A circle matters if it exists, is active and lies at least partly inside the saga's Path
    // rectangle. Circles scrolled out of that area may share the bar's position without being
    // seen, so they are skipped.
    for (auto* track : engine::GameObject::FindObjectsOfType<Track>()) {
        engine::GameObject* circle = test::PartOf(*track, "LevelRoot/Circle");
        if (!circle || !circle->ActiveInHierarchy() || !Overlap(*circle, *path)) continue;
        ++circlesInView;
        EXPECT_FALSE(Overlap(*visuals, *circle)) << "the circle of data index " << track->GetDataIndex();
    }
    // Without this lower bound the loop would also pass when it found no circle to compare.
    EXPECT_GE(circlesInView, 2) << "the current level and the next";

    // The next visit in the same slot offers nothing.
    EnterMenu(12, false);
    // The absence of a screen proves something only after the flow has had time to open one, hence
    // four seconds of frames before the check.
    Tick(4);
    EXPECT_EQ(Open<StarCollectionIntroScreen>(), nullptr);
}

// A level won by taps at a reward multiplier of 1.5 (a win streak of 5) adds
// 15 stars: the level-complete screen shows them, they fly to the menu's bar,
// which fills the first step (10) and 5 of the second, and the first step's
// 25 coins wait on the reward screen, whose claim lets them reach the counter.
TEST_F(StarCollectionMenuTest, FifteenStarsAtOnePointFiveFlyToTheBarAndTheCompletedStepPaysOnTheRewardScreen) {
    // This test builds and plays a level instead of storing progress directly, so it also starts
    // the shipped content.
    ASSERT_TRUE(test::StartShippedContent([this] { TickFrames(1); }));
    // The open state is read at a scene unload; the slot's event runs.
    EnterMenu(13, false);
    ASSERT_TRUE(TickUntil([] { return Open<StarCollectionIntroScreen>() != nullptr; }, 8));
    ASSERT_EQ(H::GetPersistedData().Id, H::GetId());
    // Leaves the menu after the event has started. The scene unload makes the helper read its open
    // state, so the win below is counted, and the board is then built outside the menu.
    SceneHandler::LoadScene(SceneType::Initial, "test", false);
    WaitForScene(SceneType::Initial);

    // The streak must be in place before the level is won, because the multiplier scales the stars
    // at the win: 10 x 1.5 = 15.
    WinStreakMultiplierManager::SetWinStreakSR(5);
    PersistenceManagerOld::SetSwapTutorialShown();
    // The two pairs of cells in this level text are the ones the loop below taps. Change them
    // together, or the taps no longer win the level.
    LevelAddressableHelper::SetLevelDataString(test::LevelText(
        {"S.S", "...", "..."}, {{{1, 0}, {0, 0}}, {{1, 2}, {0, 2}}}, R"({"moveCount": 5, "rewardCoins": 25})"));
    GameScenes::BuildGame();
    TickFrames(1);
    ASSERT_NE(GameManager::instance(), nullptr);
    ASSERT_FLOAT_EQ(MultiplierManager::GetTotalMultiplier(), 1.5f) << "level 13 is Normal; streak 5 is x1.5";
    Tick(1.5);
    // Turns a cell into a board position, then a world position, then a screen point, and feeds
    // the pointer there. Press and release go into separate frames so that the input sees both a
    // down and an up state.
    auto tapCell = [this](Level::GridPos cell) {
        LevelBoard& board = *GameManager::instance()->Board();
        const engine::Vector3 world = board.BoardObject()->TransformPoint(board.CellPosition(cell));
        const engine::Vector3 screen = engine::Camera::Main()->WorldToScreenPoint(world);
        engine::Input::FeedPointerMove({screen.x, screen.y});
        engine::Input::FeedPointerDown({screen.x, screen.y});
        TickFrames(1);
        engine::Input::FeedPointerUp({screen.x, screen.y});
        TickFrames(1);
    };
    for (const auto& [from, to] :
         std::vector<std::pair<Level::GridPos, Level::GridPos>>{{{1, 0}, {0, 0}}, {{1, 2}, {0, 2}}}) {
        // The first tap picks the cell to move from and the second the cell to move to. Three
        // seconds let the move play out before the next pair is tapped or the win is checked.
        tapCell(from);
        tapCell(to);
        Tick(3);
    }
    ASSERT_TRUE(GameManager::instance()->IsLevelWon());
    EXPECT_EQ(H::GetPersistedData().Progress, 15);
    EXPECT_EQ(H::GetLastAddedProgress(), 15);
    // Taken after the win and before any claim, so a second payment by the level-complete screen
    // or by the reward flow would show up as a difference later.
    const int coinsAfterWin = Coins();
    auto* complete = engine::GameObject::FindObjectOfType<LeagueLevelSuccessScreen>();
    ASSERT_NE(complete, nullptr);
    Tick(2);
    ASSERT_TRUE(Tap(complete, "Content/Popup/ClaimButton"));

    WaitForScene(SceneType::Menu);
    TickFrames(1);
    auto* bar = StarCollectionBar::Current();
    ASSERT_NE(bar, nullptr);
    // The stored progress is already 15 here. The bar takes the last added 15 back off and starts
    // from 0, so the fill has something to show.
    EXPECT_EQ(bar->SliderText(), "0/10") << "the bar shows the state before the win until the stars land";
    CurrencyCollectible* stars = bar->Collectible();
    ASSERT_NE(stars, nullptr);
    EXPECT_EQ(stars->_collectibleAmount, 15);

    // The fill is tied to the landing of the first star, so the label with the full amount is
    // checked at that moment, while stars are still under way.
    ASSERT_TRUE(TickUntil([&] { return bar->IsAnimationStarted(); }, 10)) << "the first star lands";
    EXPECT_EQ(TextAt(stars, "AmountText"), "+15");
    RewardScreen* rewards = nullptr;
    ASSERT_TRUE(TickUntil([&] { return (rewards = Open<RewardScreen>()) != nullptr; }, 15))
        << "the completed step's reward screen opens after the fill";
    EXPECT_EQ(TextAt(stars, "AmountText"), "") << "the amount goes with the last star";
    // Of the 15 stars 10 complete the first step, and the remaining 5 count towards the second
    // step's own target of 30. The slider is the same ratio, 5 / 30 or about 0.167.
    EXPECT_EQ(bar->SliderText(), "5/30") << "step 1 filled, 5 of the second's 30";
    EXPECT_NEAR(bar->SliderValue(), 5.0f / 30.0f, 1e-4f);
    // Zero marks the gain as shown. If it stayed at 15, the next menu would have the same gain
    // left to play.
    EXPECT_EQ(H::GetLastAddedProgress(), 0) << "the gain has been shown";
    EXPECT_EQ(Coins(), coinsAfterWin) << "the step's coins were granted at the win";
    Tick(1.5);
    ASSERT_TRUE(TickUntil([&] { return rewards->GetTransform()->Find("Panel/CollectButton") != nullptr; }, 1));
    ASSERT_TRUE(Tap(rewards, "Panel/CollectButton"));
    EXPECT_TRUE(TickUntil([] { return !MenuFlowManagerBase::IsFlowInProgress(); }, 10));
    EXPECT_EQ(ShownCoins(), Coins()) << "the reward screen released the held coins";
    int stepGrants = 0;
    // Events without a source parameter are passed over, and the level's own coins don't count
    // either. Exactly one report from the star collection means the claim did not report the grant
    // a second time.
    for (const auto& e : analytics->Named("inventory_gain"))
        if (const ParamValue* s = e.parameters.TryGet("source"); s && s->ToString() == "star_collection") ++stepGrants;
    EXPECT_EQ(stepGrants, 1) << "one report of the one grant";
}

// A fill cut short by leaving the menu still hands the earned rewards to
// the reward screen, which the next menu shows.
TEST_F(StarCollectionMenuTest, AGainCutShortByLeavingTheMenuStillReachesTheRewardScreen) {
    EnterMenu(12, false);
    ASSERT_TRUE(TickUntil([] { return Open<StarCollectionIntroScreen>() != nullptr; }, 8));
    // 1.0 x 10 gives 10 stars, exactly the first step's target, so reaching the target is enough
    // to complete the step.
    H::AddProgress(1.0f, 10, false);  // the first step: 25 coins
    EnterMenu(13, true);
    TickFrames(2);
    ASSERT_NE(StarCollectionBar::Current(), nullptr);
    // Makes sure the fill has not begun after two frames. Otherwise leaving the menu now would not
    // test a gain that is still waiting to be shown.
    ASSERT_FALSE(StarCollectionBar::Current()->IsAnimationStarted());
    SceneHandler::LoadScene(SceneType::Initial, "test", false);
    WaitForScene(SceneType::Initial);
    // Leaving must do both halves of the work: mark the gain as shown and store its rewards.
    // Clearing the gain alone would lose the reward screen, and storing alone would let the gain
    // play again.
    EXPECT_EQ(H::GetLastAddedProgress(), 0);
    const auto pending = RewardScreenHelper::GetRewardData(RewardScreenType::StarCollection);
    ASSERT_TRUE(pending.has_value());
    EXPECT_EQ(*pending, (std::vector<RewardData>{{T::Currency1, 25}}));
}

// What the bar fills after a win, by where the stars land: inside one step
// (no reward screen), across into the next step, and onto the last step's
// target (the bar goes, the last rewards wait on the reward screen).
TEST_F(StarCollectionMenuTest, TheBarFillsFromTheStateBeforeTheWinAndHandsOnlyCompletedStepsToTheRewardScreen) {
    // One row holds the stored progress, the multiplier applied to 10 stars, and the state
    // expected before and after the fill. An empty rewards list stands for a gain that completes
    // no step.
    struct Case {
        const char* name;
        int before;  // stored progress before the win
        float multiplier;
        std::string shownBefore, shownAfter;
        bool barAfter;
        std::vector<RewardData> rewards;  // waiting for the reward screen
    };
    EnterMenu(12, false);
    ASSERT_TRUE(TickUntil([] { return Open<StarCollectionIntroScreen>() != nullptr; }, 8));
    // The slot's steps (Monday: the long one); the last one completes from 5 below the total.
    const int last = H::GetCollectionLength() - 1;
    const int lastTarget = H::GetStepTarget(last);
    // The last case starts 5 stars short of the end. With a last target of 5 or less, that start
    // would not lie inside the last step and the expected text would be wrong.
    ASSERT_GT(lastTarget, 5);
    const std::string lastShown = std::to_string(lastTarget - 5) + "/" + std::to_string(lastTarget);
    // Case one goes from 0 to 5 of 10. Case two goes from 5 to 15, which completes the first step
    // and leaves 5 of 30. Case three adds 10 where 5 are missing, so the bar stops at the full
    // target, such as 40/40 for a target of 40, and then hides.
    const Case cases[] = {
        {"inside one step", 0, 0.5f, "0/10", "5/10", true, {}},
        {"across into the next step", 5, 1.0f, "5/10", "5/30", true, {{T::Currency1, 25}}},
        {"onto the last step's target", H::GetMaximumTarget() - 5, 1.0f, lastShown,
         std::to_string(lastTarget) + "/" + std::to_string(lastTarget), false, H::GetStepData(last)->Reward},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Rewards left by the case before would be mistaken for this one's, so they are dropped
        // first. The stored data is copied and only its progress replaced, which keeps the event's
        // Id and so the running event.
        RewardScreenHelper::ResetRewardData(RewardScreenType::StarCollection);
        auto data = H::GetPersistedData();
        data.Progress = c.before;
        H::SetPersistedData(data);
        // Must follow the write of the old progress and precede the menu load, because the new
        // menu works out both the starting and the final state from it.
        H::AddProgress(c.multiplier, 10, false);
        EnterMenu(13, true);
        TickFrames(2);
        auto* bar = StarCollectionBar::Current();
        ASSERT_NE(bar, nullptr);
        EXPECT_TRUE(bar->IsVisualsShown());
        EXPECT_EQ(bar->SliderText(), c.shownBefore);
        bool rewardScreen = false;
        TickUntil(
            [&] {
                // Latches whether the reward screen was open on any frame of the wait, since it
                // could open and close again before the check after the loop.
                rewardScreen = rewardScreen || Open<RewardScreen>() != nullptr;
                return H::GetLastAddedProgress() == 0;
            },
            12);
        ASSERT_EQ(H::GetLastAddedProgress(), 0) << "the gain was shown";
        EXPECT_EQ(bar->SliderText(), c.shownAfter);
        EXPECT_EQ(bar->IsVisualsShown(), c.barAfter);
        // Read as soon as the gain is marked as shown, with no frame in between, so the rewards
        // are still waiting and not yet taken by the reward screen.
        const auto pending = RewardScreenHelper::GetRewardData(RewardScreenType::StarCollection);
        if (c.rewards.empty()) {
            // Gives a wrongly opened reward screen three more seconds to appear before its absence
            // is accepted.
            Tick(3);
            EXPECT_FALSE(rewardScreen || Open<RewardScreen>() != nullptr) << "nothing completed: no reward screen";
        } else {
            ASSERT_TRUE(pending.has_value());
            EXPECT_EQ(*pending, c.rewards);
        }
    }
}

// A slot that ends while the menu is open: the bar's time reads "ENDED" and
// its button opens the intro, which starts the new slot's event.
TEST_F(StarCollectionMenuTest, AfterTheSlotHasEndedTheBarsButtonOpensTheIntroOfTheNewEvent) {
    EnterMenu(12, false);
    StarCollectionIntroScreen* intro = nullptr;
    ASSERT_TRUE(TickUntil([&] { return (intro = Open<StarCollectionIntroScreen>()) != nullptr; }, 8));
    // Kept so that the new event can be recognised by the Id that follows it.
    const int first = H::GetPersistedData().Id;
    Tick(0.5);
    ASSERT_TRUE(Tap(intro, "Panel/ContinueButton"));
    StarCollectionScreen* list = nullptr;
    ASSERT_TRUE(TickUntil([&] { return (list = Open<StarCollectionScreen>()) != nullptr; }, 2));
    Tick(0.5);
    ASSERT_TRUE(Tap(list, "Panel/ContinueButton"));
    ASSERT_TRUE(TickUntil([] { return !MenuFlowManagerBase::IsFlowInProgress(); }, 6));

    auto* bar = StarCollectionBar::Current();
    ASSERT_NE(bar, nullptr);
    // Sets the clock 5 seconds past the end of the slot. With 100 seconds remaining, it moves
    // ahead by 105. The ticks that follow let the bar refresh its time text.
    engine::Clock::SetManualUtc(static_cast<int64_t>(engine::Clock::UtcNowSeconds()) + H::GetRemainingSeconds() + 5);
    Tick(1.5);
    EXPECT_EQ(TextAt(bar, "Visuals/TimeText"), "ENDED");
    ASSERT_TRUE(Tap(bar, "Visuals"));
    // The pointer still holds the intro of the first event. The condition overwrites it at once
    // and stays null until the screen is active again.
    ASSERT_TRUE(TickUntil([&] { return (intro = Open<StarCollectionIntroScreen>()) != nullptr; }, 2));
    // Consecutive slots have consecutive Ids, and the new event starts from zero stars instead of
    // carrying the old progress over.
    EXPECT_EQ(H::GetPersistedData().Id, first + 1);
    EXPECT_EQ(H::GetPersistedData().Progress, 0);
    EXPECT_NE(TextAt(bar, "Visuals/TimeText"), "ENDED");
}

// Rows of the list: a collected step shows nothing when pressed; a locked
// one plays the locked sound and still shows what its chest holds.
TEST_F(StarCollectionMenuTest, ALockedRowSaysSoAndShowsItsChestWhileACollectedRowShowsNothing) {
    EnterMenu(12, false);
    ASSERT_TRUE(TickUntil([] { return Open<StarCollectionIntroScreen>() != nullptr; }, 8));
    // Written while the intro is still open, so that the list, opened afterwards, builds its rows
    // from this progress.
    auto data = H::GetPersistedData();
    data.Progress = 10;  // step 1 collected, step 2 current, step 3 (a small chest) locked
    H::SetPersistedData(data);
    ASSERT_TRUE(Tap(Open<StarCollectionIntroScreen>(), "Panel/ContinueButton"));
    StarCollectionScreen* list = nullptr;
    ASSERT_TRUE(TickUntil([&] { return (list = Open<StarCollectionScreen>()) != nullptr; }, 2));
    Tick(0.5);
    // Maps a step back to its row with the same reversed index as the list and returns null when
    // that row is not active. It searches anew on each call, so no row pointer is kept across
    // ticks.
    auto row = [](int step) -> StarCollectionScreenItem* {
        for (auto* item : engine::GameObject::FindObjectsOfType<StarCollectionScreenItem>())
            if (item->GetGameObject()->ActiveInHierarchy() &&
                H::GetCollectionLength() - 1 - item->GetDataIndex() == step)
                return item;
        return nullptr;
    };
    ASSERT_NE(row(0), nullptr);
    ASSERT_NE(row(2), nullptr);
    EXPECT_EQ(row(0)->Status(), StarCollectionScreenItemStatus::Collected);
    EXPECT_EQ(row(1)->Status(), StarCollectionScreenItemStatus::Current);
    EXPECT_EQ(row(2)->Status(), StarCollectionScreenItemStatus::Lock);

    // The sound is judged by the change in its play count, since the counter may already be above
    // zero.
    const size_t lockedSounds = engine::AudioPlayback::PlayCount("item_locked");
    ASSERT_TRUE(Tap(row(0), "Hit"));
    TickFrames(4);
    TooltipView* view = TooltipHelper::View();
    // Both forms of absence are accepted: the tooltip view may not have been created yet, or it
    // may exist with its visuals off.
    EXPECT_TRUE(view == nullptr || !view->IsVisualsActive()) << "a collected step shows no tooltip";
    EXPECT_EQ(engine::AudioPlayback::PlayCount("item_locked"), lockedSounds);

    ASSERT_TRUE(Tap(row(2), "Hit"));
    TickFrames(4);
    EXPECT_EQ(engine::AudioPlayback::PlayCount("item_locked"), lockedSounds + 1);
    // Fetched again because the first lookup may have returned null, before a tooltip was needed.
    view = TooltipHelper::View();
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->IsVisualsActive());
    // Inactive items are left out, as they show nothing. An active item without a label adds "?",
    // so it breaks the comparison instead of going unnoticed. The order of the amounts counts too.
    std::vector<std::string> amounts;
    for (auto* item : view->GetGameObject()->GetComponentsInChildren<RewardTooltipItem>())
        if (item->GetGameObject()->ActiveInHierarchy())
            amounts.push_back(item->AmountText() ? item->AmountText()->GetText() : "?");
    EXPECT_EQ(amounts, (std::vector<std::string>{"50", "1"})) << "the chest's coins and swap";
}

}  // namespace
}  // namespace quorlin
