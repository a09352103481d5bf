/*
 * Tests the queue of steps run when the menu opens, along with the composite items that group,
 * choose or delay other items. RecordingItem stands in for real steps: it logs its start and the
 * input state, keeps the completion it was given, and lets a test fire that at a chosen moment,
 * even twice or too late. Flows go through the static MenuFlowManagerBase, which starts the next
 * item when the current one completes; input stays blocked until EnableInputFlowItem runs. The
 * composite items are processed directly, without a flow.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "game/Modules/StartupHookRunner.h"
#include "game/Modules/Utility/MenuFlow/DelayedFlowItem.h"
#include "game/Modules/Utility/MenuFlow/DynamicFlowSystem.h"
#include "game/Modules/Utility/MenuFlow/EnableInputFlowItem.h"
#include "game/Modules/Utility/MenuFlow/FlowItemInventory.h"
#include "game/Modules/Utility/MenuFlow/MenuFlowManagerBase.h"
#include "game/Modules/Utility/MenuFlow/MultipleFlowItem.h"
#include "game/Modules/Utility/MenuFlow/ProcessFirstFlowItem.h"
#include "game/Modules/Utility/SceneHandler/SceneHandler.h"
#include "tests/support/AppFixture.h"
#include "tests/support/QuietFirstScene.h"

namespace quorlin {
namespace {

// Records when it starts and whether the menu was blocked then; completes at
// once (inside its Process) or when the test says so.
class RecordingItem : public IFlowItem {
public:
    // The log is held by reference, so it must outlive the item. The wants flag is what
    // ShouldProcess answers.
    RecordingItem(std::string name, std::vector<std::string>& log, bool completeInProcess = false, bool wants = true)
        : _name(std::move(name)), _log(log), _completeInProcess(completeInProcess), _wants(wants) {}

    void Process(Completion onComplete) override {
        ++processCount;
        _log.push_back(_name + (MenuFlowManagerBase::IsInputBlocked() ? " blocked" : " free"));
        // Stored before the call to Complete below, which would otherwise find no completion to
        // run.
        completion = std::move(onComplete);
        if (_completeInProcess) Complete();
    }
    bool ShouldProcess(bool isAfterWin) override {
        askedWith = isAfterWin;
        return _wants;
    }
    // Does nothing before Process. The completion is not cleared afterwards, so a test can report
    // the same item twice.
    void Complete() {
        if (completion) completion();
    }

    Completion completion;
    int processCount = 0;
    bool askedWith = false;

private:
    std::string _name;
    std::vector<std::string>& _log;
    bool _completeInProcess;
    bool _wants;
};

// Throws without ever calling its completion, so whatever runs it has to move on by itself.
class ThrowingItem : public IFlowItem {
public:
    void Process(Completion) override { throw std::runtime_error("no data"); }
};

class MenuFlowTest : public test::QuietFirstSceneTest {
protected:
    std::vector<std::string> log;

    void SetUp() override {
        QuietFirstSceneTest::SetUp();
        engine::GameObject* camera = engine::GameObject::Create("Main Camera");
        camera->SetTag("MainCamera");
        camera->AddComponent<engine::Camera>();
    }

    std::shared_ptr<RecordingItem> Item(const std::string& name, bool completeInProcess = false, bool wants = true) {
        return std::make_shared<RecordingItem>(name, log, completeInProcess, wants);
    }
};

TEST_F(MenuFlowTest, RunsItemsInOrderWithInputBlockedUntilTheLastHasStarted) {
    auto a = Item("a");
    auto b = Item("b", /*completeInProcess=*/true);
    auto c = Item("c");
    MenuFlowManagerBase::StartFlow({a, b, c, std::make_shared<EnableInputFlowItem>()});
    EXPECT_TRUE(MenuFlowManagerBase::IsFlowInProgress());
    EXPECT_TRUE(MenuFlowManagerBase::IsInputBlocked());

    Tick(0.35);
    EXPECT_TRUE(log.empty()) << "the first item waits 0.4 s";
    // The total is now 0.45 s, so the checks at 0.35 s and here bracket the 0.4 s wait.
    Tick(0.1);
    ASSERT_EQ(log, (std::vector<std::string>{"a blocked"}));

    a->Complete();  // b completes inside its own Process, c starts at once
    EXPECT_EQ(log, (std::vector<std::string>{"a blocked", "b blocked", "c blocked"}));
    EXPECT_TRUE(MenuFlowManagerBase::IsInputBlocked());

    // Completing c starts the enabling item, which releases the input and completes within the
    // same call, so the flow is over without another tick.
    c->Complete();
    EXPECT_FALSE(MenuFlowManagerBase::IsInputBlocked());
    EXPECT_FALSE(MenuFlowManagerBase::IsFlowInProgress());
    // The index counts from zero and the total includes the enabling item, so the last of four
    // logs 3 / 4.
    EXPECT_TRUE(Logs().Contains("ProcessCurrent: RecordingItem. 0 / 4"));
    EXPECT_TRUE(Logs().Contains("ProcessCurrent: EnableInputFlowItem. 3 / 4"));
}

TEST_F(MenuFlowTest, LateRepeatedAndEarlierFlowCompletionsAreIgnored) {
    auto a = Item("a");
    auto b = Item("b");
    auto c = Item("c");
    MenuFlowManagerBase::StartFlow({a, b, c, std::make_shared<EnableInputFlowItem>()});
    Tick(0.5);
    a->Complete();
    a->Complete();  // a second completion of a must not stand in for b
    EXPECT_EQ(log, (std::vector<std::string>{"a blocked", "b blocked"}));
    // Index 1 is b. Had the second report from a counted, c would have started and the index would
    // be 2.
    EXPECT_EQ(MenuFlowManagerBase::GetFlowIndex(), 1);

    // A new flow: the old flow's b completing late moves nothing.
    auto x = Item("x");
    MenuFlowManagerBase::StartFlow({x, std::make_shared<EnableInputFlowItem>()});
    Tick(0.5);
    // b still holds the completion from the first flow. If it were honoured, it could start c, or
    // push the new flow past x to the item that releases the input.
    b->Complete();
    EXPECT_EQ(c->processCount, 0);
    EXPECT_EQ(MenuFlowManagerBase::GetFlowIndex(), 0);
    EXPECT_TRUE(MenuFlowManagerBase::IsInputBlocked());
    x->Complete();
    EXPECT_FALSE(MenuFlowManagerBase::IsInputBlocked());
}

TEST_F(MenuFlowTest, AFailingItemLetsTheFlowGoOn) {
    auto after = Item("after", true);
    // Neither the throwing item nor the null entry can report completion, so the flow has to step
    // over both before it reaches the third item, still with input blocked.
    MenuFlowManagerBase::StartFlow(
        {std::make_shared<ThrowingItem>(), nullptr, after, std::make_shared<EnableInputFlowItem>()});
    Tick(0.5);
    EXPECT_EQ(log, (std::vector<std::string>{"after blocked"}));
    EXPECT_FALSE(MenuFlowManagerBase::IsInputBlocked());
    EXPECT_TRUE(Logs().Contains("ThrowingItem failed"));
}

TEST_F(MenuFlowTest, MenuLoadRunsTheInventoryListAndReleasesInput) {
    SceneHandler::LoadScene(SceneType::Menu, "test", false);
    for (int i = 0; i < 120 && SceneHandler::IsSceneLoadInProgress(); ++i) TickFrames(1);
    EXPECT_TRUE(MenuFlowManagerBase::IsFlowInProgress());
    auto* blocker = engine::GameObject::Find("FlowInputBlockerCanvas");
    ASSERT_NE(blocker, nullptr);
    auto* canvas = blocker->GetComponent<engine::Canvas>();
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(canvas->GetRenderMode(), engine::RenderMode::ScreenSpaceCamera);
    EXPECT_EQ(canvas->GetSortingLayerName(), "Default");
    EXPECT_EQ(canvas->GetSortingOrder(), 100);
    EXPECT_FLOAT_EQ(canvas->GetPlaneDistance(), 10);
    // No item is completed by hand here, so the listed ones must all finish by themselves within
    // 1.5 s.
    Tick(1.5);
    EXPECT_FALSE(MenuFlowManagerBase::IsFlowInProgress());
    EXPECT_FALSE(MenuFlowManagerBase::IsInputBlocked());
}

TEST_F(MenuFlowTest, MultipleCompletesOnceWhenEveryChildHasEvenIfOneReportsTwice) {
    auto a = Item("a");
    auto b = Item("b");
    auto c = Item("c", true);
    int done = 0;
    MultipleFlowItem all({a, b, c});
    all.Process([&] { ++done; });
    EXPECT_EQ(log.size(), 3u) << "every child starts at once";
    a->Complete();
    // c has already completed inside Process, so with two reports from a there are three for three
    // children. Counting reports instead of distinct children would finish here, with b still
    // running.
    a->Complete();
    EXPECT_EQ(done, 0);
    b->Complete();
    b->Complete();
    EXPECT_EQ(done, 1);

    // An empty group has no child to wait for and must complete at once, or a flow containing it
    // would stall.
    MultipleFlowItem none({});
    none.Process([&] { ++done; });
    EXPECT_EQ(done, 2);
}

TEST_F(MenuFlowTest, ProcessFirstRunsTheFirstWillingChildElseTheFinalItem) {
    auto no = Item("no", true, false);
    auto yes = Item("yes", true, true);
    auto also = Item("also", true, true);
    auto last = Item("final", true);
    int done = 0;
    // The first child declines, the second accepts and the third is never run. The leading true is
    // handed to ShouldProcess as isAfterWin, which askedWith confirms. Input reads as free because
    // no flow is running.
    ProcessFirstFlowItem(true, {no, yes, also}, last).Process([&] { ++done; });
    EXPECT_EQ(log, (std::vector<std::string>{"yes free"}));
    EXPECT_TRUE(no->askedWith);
    ProcessFirstFlowItem(false, {no}, last).Process([&] { ++done; });
    EXPECT_EQ(log.back(), "final free");
    // With no willing child and no final item there is nothing to run, yet the completion must
    // still be called, bringing done to 3.
    ProcessFirstFlowItem(false, {no}).Process([&] { ++done; });
    EXPECT_EQ(done, 3);
}

TEST_F(MenuFlowTest, DelayedItemWaitsRealTime) {
    auto a = Item("a", true);
    int done = 0;
    // The temporary is gone once this statement ends, so the pending wait cannot rely on it. The
    // checks at 0.25 s and 0.35 s bracket the 0.3 s delay.
    DelayedFlowItem(a, 0.3f).Process([&] { ++done; });
    Tick(0.25);
    EXPECT_EQ(done, 0);
    Tick(0.1);
    EXPECT_EQ(done, 1);
}

TEST(FlowItemInventoryTest, PopUpOrderAlternatesByTruncatedBlocksOfSix) {
    struct Case {
        int level;
        bool multiplierFirst;
    };
    // q = -2 for 1..5, -1 for 6..11, 0 for 12..22, 1 for 23..28, 2 for 29..34.
    for (const Case c : {Case{1, false}, Case{5, false}, Case{6, true}, Case{11, true}, Case{12, false},
                         Case{17, false}, Case{22, false}, Case{23, true}, Case{28, true}, Case{29, false}}) {
        // The blocks match q = (level - 17) / 6 in integer division, with the multiplier first
        // when q is odd. Truncation toward zero makes the zero block eleven levels long: 12 gives
        // -5 / 6 = 0 and 22 gives 5 / 6 = 0, while 6 gives -11 / 6 = -1 and 23 gives 6 / 6 = 1.
        EXPECT_EQ(FlowItemInventory::IsMultiplierPopUpFirst(c.level), c.multiplierFirst) << "level " << c.level;
    }
}

TEST_F(MenuFlowTest, DynamicStatusesAndTapRelease) {
    EXPECT_EQ(DynamicFlowSystem::GetStatus(DynamicFlowEvent::Tournament), EventFlowHoldStatus::NotSet);
    EXPECT_FALSE(DynamicFlowSystem::ShouldProcessTheFlow(DynamicFlowEvent::Tournament));
    DynamicFlowSystem::SetStatus(DynamicFlowEvent::LevelRace, EventFlowHoldStatus::BeingHold);
    // Asking changes the state: a held event answers true and drops to NotHolding, so the same
    // question asked again answers false.
    EXPECT_TRUE(DynamicFlowSystem::ShouldProcessTheFlow(DynamicFlowEvent::LevelRace));
    EXPECT_EQ(DynamicFlowSystem::GetStatus(DynamicFlowEvent::LevelRace), EventFlowHoldStatus::NotHolding);
    EXPECT_FALSE(DynamicFlowSystem::ShouldProcessTheFlow(DynamicFlowEvent::LevelRace)) << "released once";
    int level = 0;
    EXPECT_FALSE(DynamicFlowSystem::TryGetTargetShowLevel(DynamicFlowEvent::WinStreak, level));
    DynamicFlowSystem::SetShowLevel(DynamicFlowEvent::WinStreak, 7);
    EXPECT_TRUE(DynamicFlowSystem::TryGetTargetShowLevel(DynamicFlowEvent::WinStreak, level));
    EXPECT_EQ(level, 7);
    EXPECT_TRUE(DynamicFlowSystem::IsEventDynamic(DynamicFlowEvent::Tournament));
}

}  // namespace
}  // namespace quorlin
