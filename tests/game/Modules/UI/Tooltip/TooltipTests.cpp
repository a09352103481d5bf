/*
 * Tests the one shared tooltip bubble, which holds a panel for each kind of content and moves to
 * whichever object asked last. Two icons on a canvas ask for a reward tooltip when clicked, and
 * pointer events are fed through the input system, so closing on press and opening on click happen
 * in their real order. Other tests call the request functions directly to check placement, arrows,
 * sideways push and content. The last test covers a feature's own tooltip, which lives apart from
 * the shared bubble.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Animation.h"
#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/CanvasGroup.h"
#include "engine/GameObject.h"
#include "engine/GraphicRaycaster.h"
#include "engine/Image.h"
#include "engine/Input.h"
#include "engine/RectTransform.h"
#include "engine/Screen.h"
#include "engine/Text.h"
#include "engine/Transform.h"
#include "game/Modules/StartupHookRunner.h"
#include "game/Modules/UI/Tooltip/CustomTooltipBase.h"
#include "game/Modules/UI/Tooltip/MultiplierTooltip.h"
#include "game/Modules/UI/Tooltip/RewardTooltip.h"
#include "game/Modules/UI/Tooltip/RewardTooltipItem.h"
#include "game/Modules/UI/Tooltip/TimeLimitedBoosterTooltip.h"
#include "game/Modules/UI/Tooltip/TooltipHelper.h"
#include "game/Modules/UI/Tooltip/TooltipView.h"
#include "game/Modules/Utility/Config/ConfigSystem.h"
#include "tests/support/AppFixture.h"
#include "tests/support/QuietFirstScene.h"

namespace quorlin {
namespace {

// Two rewards, so the panel has one gap between them to fill with a plus sign.
const std::vector<RewardData> kChest{{InventoryItemType::Currency1, 40}, {InventoryItemType::Booster2, 1}};

class TooltipTest : public test::QuietFirstSceneTest {
protected:
    engine::GameObject* canvas = nullptr;
    engine::GameObject* a = nullptr;
    engine::GameObject* b = nullptr;
    // The canvas position, passed as the point that Dynamic vertical placement compares with: a
    // request from below it puts the bubble above the point, one from above puts it below.
    engine::Vector3 centre;

    // The log is cleared as the last step, so a test that counts errors sees only its own. The
    // resolution is set before the canvas is made, and one frame passes before any pointer event.
    void SetUp() override {
        AppFixture::SetUp();
        StartQuietly(HooksAfterFirstScene::LeaveOut);
        engine::Screen::SetResolution(1080, 1920);
        canvas = engine::GameObject::CreateWithRect("Canvas");
        canvas->AddComponent<engine::Canvas>()->SetRenderMode(engine::RenderMode::ScreenSpaceOverlay);
        canvas->AddComponent<engine::GraphicRaycaster>();
        // The icons are 120 wide and 600 apart, so a press on one cannot touch the other. Both lie
        // below the centre.
        a = Icon("A", {-300, -400});
        b = Icon("B", {300, -400});
        centre = canvas->GetTransform()->GetPosition();
        TickFrames(1);
        Logs().Clear();
    }

    // An icon whose click asks for the reward tooltip of a chest above it.
    engine::GameObject* Icon(const std::string& name, engine::Vector2 at) {
        engine::GameObject* icon = engine::GameObject::CreateWithRect(name, canvas->GetTransform());
        icon->GetRectTransform()->SetAnchoredPosition(at);
        icon->GetRectTransform()->SetSizeDelta({120, 120});
        // CentreOf reads the corners of this image, so an icon without it could not be tapped.
        icon->AddComponent<engine::Image>();
        auto* button = icon->AddComponent<engine::Button>();
        // The icon's transform serves as caller and as parent, which is why the bubble ends up
        // under the icon that was clicked.
        engine::Transform* t = icon->GetTransform();
        clicks.push_back(button->OnClick().Subscribe([t] {
            RewardTooltip::ShowTooltip(t, t, t->GetPosition(), t->GetPosition(), 100, kChest,
                                       HorizontalViewType::Centered, VerticalViewType::AlwaysOnTop, 100);
        }));
        return icon;
    }

    // Takes the middle of two opposite corners in screen coordinates, so it stays right after an
    // icon or the resolution has changed.
    engine::Vector2 CentreOf(engine::GameObject* icon) const {
        engine::Vector3 corners[4];
        icon->GetComponent<engine::Image>()->ScreenCorners(corners);
        return {(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
    }
    void Press(engine::GameObject* icon) {
        // The pointer is moved first, so it is already over the icon when the button goes down.
        engine::Input::FeedPointerMove(CentreOf(icon));
        engine::Input::FeedPointerDown(CentreOf(icon));
        TickFrames(1);
    }
    // Letting go over the same icon completes the click, so a request from the icon comes here and
    // not in Press.
    void Release(engine::GameObject* icon) {
        engine::Input::FeedPointerUp(CentreOf(icon));
        TickFrames(1);
    }
    // Six frames in all. The four after the release carry a new bubble past its three invisible
    // ones.
    void Tap(engine::GameObject* icon) {
        Press(icon);
        Release(icon);
        TickFrames(4);
    }

    TooltipView* View() const { return TooltipHelper::View(); }
    // Open, and for whom.
    std::string Shown() const {
        // No bubble yet and a hidden bubble both count as closed. A visible bubble without a
        // caller gives "?", which cannot be mistaken for an icon's name.
        TooltipView* view = View();
        if (!view || !view->IsVisualsActive()) return "closed";
        return view->LastCallerObject() ? view->LastCallerObject()->GetName() : "?";
    }
    // The bubble must exist and have a child of this name; neither is checked here.
    engine::GameObject* Panel(const char* name) const { return View()->GetTransform()->Find(name)->GetGameObject(); }
    bool ArrowShown(const char* parent) const { return Panel(parent)->ActiveSelf(); }

    // The icons' click subscriptions, held until the fixture goes.
    std::vector<engine::Event<>::Handle> clicks;
};

TEST_F(TooltipTest, TappingAnIconAgainClosesItsTooltipAndTheThirdTapOpensItAgain) {
    Tap(a);
    EXPECT_EQ(Shown(), "A");
    EXPECT_TRUE(Panel("Reward")->ActiveSelf());
    // The press closes the bubble, and the click that follows on the same icon must not count as a
    // new request.
    Tap(a);
    EXPECT_EQ(Shown(), "closed");
    EXPECT_FALSE(Panel("Reward")->ActiveSelf());
    // Waits longer than the fade-in takes, so a late reopening would show.
    TickFrames(10);
    EXPECT_EQ(Shown(), "closed") << "the closing tap does not reopen it";
    Tap(a);
    EXPECT_EQ(Shown(), "A");
}

TEST_F(TooltipTest, WithOneTooltipOpenTappingAnotherIconClosesOnPressAndOpensOnClick) {
    Tap(a);
    ASSERT_EQ(Shown(), "A");
    // Only the press so far, with the button still held, so no click has happened and A's bubble
    // must already be gone.
    Press(b);
    EXPECT_EQ(Shown(), "closed") << "the press closes A's";
    Release(b);
    EXPECT_EQ(Shown(), "B") << "the click opens B's";
    EXPECT_EQ(View()->GetTransform()->GetParent(), b->GetTransform()) << "the one bubble moved under B";
    EXPECT_EQ(engine::GameObject::FindObjectsOfType<TooltipView>(true).size(), 1u);
}

// The bubble is on but invisible for three frames, and a press in that time
// closes it.
TEST_F(TooltipTest, TheBubbleFadesInThreeFramesAfterTheRequest) {
    // Press and Release are used apart because Tap's four extra frames would skip the invisible
    // phase.
    Press(a);
    Release(a);  // the click frame
    auto* group = View()->GetComponent<engine::CanvasGroup>();
    EXPECT_EQ(Shown(), "A");
    EXPECT_EQ(group->GetAlpha(), 0.0f);
    // Alpha is still 0 after two more frames and 1 after the third, and the opening clip plays
    // from then on.
    TickFrames(2);
    EXPECT_EQ(group->GetAlpha(), 0.0f);
    TickFrames(1);
    EXPECT_EQ(group->GetAlpha(), 1.0f);
    EXPECT_TRUE(View()->GetComponent<engine::Animation>()->IsPlaying("TooltipOpen"));

    Tap(b);  // B's tooltip, then a press anywhere while it is still invisible
    Press(a);
    EXPECT_EQ(Shown(), "closed");
}

// Above the point: standing on it, raised by the offset, its arrow pointing
// down; below it: hanging from it, lowered, its arrow pointing up; the
// reward rows show the rewards with a plus sign between them.
TEST_F(TooltipTest, TheBubbleStandsAboveOrHangsBelowThePointByTheOffset) {
    engine::Transform* t = a->GetTransform();
    // The caller is the icon but the parent is the canvas, so the bubble's position is in canvas
    // units. The last number becomes its sorting order.
    RewardTooltip::ShowTooltip(t, canvas->GetTransform(), t->GetPosition(), centre, 100, kChest,
                               HorizontalViewType::Static, VerticalViewType::Dynamic, 5);
    // There is only one bubble, so this pointer also serves for the second request below.
    auto* bubble = View()->GetGameObject()->GetRectTransform();
    const engine::Vector2 point = bubble->GetAnchoredPosition() + engine::Vector2{0, 100};
    EXPECT_EQ(bubble->GetPivot().y, 0.0f) << "the point is below the centre: the bubble stands above it";
    EXPECT_TRUE(ArrowShown("DownArrow"));
    EXPECT_FALSE(ArrowShown("UpArrow"));
    EXPECT_EQ(View()->GetComponent<engine::Canvas>()->GetSortingLayerName(), "Screens");
    EXPECT_EQ(View()->GetComponent<engine::Canvas>()->GetSortingOrder(), 5);
    auto* rewards = dynamic_cast<RewardTooltip*>(TooltipHelper::GetTooltipObject(TooltipType::Reward));
    const auto rows = rewards->Items();
    // The panel has four rows for two rewards. Rows are reused, and the first spare one is checked
    // to be off.
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_TRUE(rows[0]->GetGameObject()->ActiveSelf());
    // The plus belongs to the row before the gap, so a row shows it only if another reward
    // follows.
    EXPECT_TRUE(rows[0]->IsSumShown());
    EXPECT_EQ(rows[0]->Image()->GetSprite(), "Ribbon/Currency1");
    EXPECT_EQ(rows[0]->AmountText()->GetText(), "40");
    EXPECT_FALSE(rows[1]->IsSumShown()) << "no plus after the last reward";
    EXPECT_EQ(rows[1]->Image()->GetSprite(), "Ribbon/Booster2");
    EXPECT_FALSE(rows[2]->GetGameObject()->ActiveSelf());

    // A second request (another caller) from a point above the centre.
    engine::Transform* high = b->GetTransform();
    // Y is now 500, above the centre, which turns the pivot and the arrow around.
    high->GetGameObject()->GetRectTransform()->SetAnchoredPosition({300, 500});
    RewardTooltip::ShowTooltip(high, canvas->GetTransform(), high->GetPosition(), centre, 100, kChest,
                               HorizontalViewType::Centered, VerticalViewType::Dynamic, 5);
    EXPECT_EQ(bubble->GetPivot().y, 1.0f) << "the point is above the centre: the bubble hangs below it";
    EXPECT_TRUE(ArrowShown("UpArrow"));
    EXPECT_FALSE(ArrowShown("DownArrow"));
    // The point's x is 300, but Centered ignores it.
    EXPECT_FLOAT_EQ(bubble->GetAnchoredPosition().x, 0) << "centred on its parent";
    EXPECT_FLOAT_EQ(bubble->GetAnchoredPosition().y, 500 - 100);
    (void)point;
    // The bubble is at x = 0 while the point is at 300, so the arrow has to be moved sideways by
    // itself to reach it.
    TickFrames(3);
    // The arrows point at the point itself.
    EXPECT_NEAR(View()->Up()->GetPosition().x, high->GetPosition().x, 0.01f);
}

// The sideways push that keeps a bubble inside the screen, in the width of
// the interface's reference space: a root canvas is 1080 units wide on a
// screen as narrow as the reference or narrower, and wider on a wider one.
TEST_F(TooltipTest, ADynamicBubbleIsPushedBackInsideTheScreenByItsOverflow) {
    struct Width {
        int w, h, units;
    };
    // A screen wider than 1080 x 1920 in shape gives 1920 * w / h: 1536 x 2048 gives 1440, and
    // 2400 x 1080 gives 4266.67, cut to 4266. The narrow 1440 x 3200 stays at 1080.
    for (const Width c : {Width{1080, 1920, 1080}, Width{1080, 2400, 1080}, Width{1440, 3200, 1080},
                          Width{1536, 2048, 1440}, Width{2400, 1080, 4266}})
        EXPECT_EQ(TooltipHelper::ScreenWidthInReferenceUnits(c.w, c.h), c.units) << c.w << "x" << c.h;

    // A pivot above 0.5 moves the bubble left. In the first row it is 0.857, which leaves 86 units
    // to the right of x = 400 and puts the edge exactly at 486. At x = 186 the edge is already at
    // 486, so nothing moves. With 1440 units the limit is 0.95 * 1440 - 720 = 648, and the
    // overflow is 400 + 300 - 648 = 52.
    struct Pivot {
        float x, width;
        int reference;
        float pivot;
    };
    // On 1080 x 2400 the safe half-width is 0.95 x 1080 - 540 = 486: a bubble
    // 600 wide at x = 400 overflows by 400 + 300 - 486 = 214 on the right.
    for (const Pivot c :
         {Pivot{400, 600, 1080, 0.5f + 214 / 600.0f}, Pivot{-400, 600, 1080, 0.5f - 214 / 600.0f},
          Pivot{0, 600, 1080, 0.5f}, Pivot{186, 600, 1080, 0.5f}, Pivot{400, 600, 1440, 0.5f + 52 / 600.0f}})
        EXPECT_NEAR(TooltipHelper::DynamicPivotX(c.x, c.width, c.reference), c.pivot, 1e-4f) << c.x;

    // Through a request: the push comes one frame after the placement.
    engine::Screen::SetResolution(1080, 2400);
    engine::Transform* t = b->GetTransform();
    // Only 36 units are left to the limit of 486, so any bubble wider than 72 has to be pushed.
    t->GetGameObject()->GetRectTransform()->SetAnchoredPosition({450, -400});
    RewardTooltip::ShowTooltip(t, canvas->GetTransform(), t->GetPosition(), centre, 100, kChest,
                               HorizontalViewType::Dynamic, VerticalViewType::AlwaysOnTop, 100);
    auto* bubble = View()->GetGameObject()->GetRectTransform();
    // Still centred in the frame of the request; the push is not there yet.
    EXPECT_EQ(bubble->GetPivot().x, 0.5f);
    TickFrames(1);
    // The width is taken from the laid-out panel, so the expected pivot follows the real content
    // and not a fixed number.
    const float width = TooltipHelper::GetTooltipObject(TooltipType::Reward)->Container()->GetSize().x;
    EXPECT_NEAR(bubble->GetPivot().x, TooltipHelper::DynamicPivotX(450, width, 1080), 1e-4f);
    EXPECT_GT(bubble->GetPivot().x, 0.5f);
}

TEST_F(TooltipTest, TheMultiplierTooltipShowsWholeMinutesAndTheLeaguesTrophy) {
    // The trophy is the running league's: its record starts from the tournament settings.
    ConfigSystem::AddConfigValueProvider([](ConfigKey key) -> std::optional<std::string> {
        // Only these three keys are answered; for the others the provider returns nothing.
        if (key == ConfigKey::Tournament1Enabled || key == ConfigKey::Tournament2Enabled) return "true";
        if (key == ConfigKey::Tournament1Difficulty) return "1";
        return std::nullopt;
    });
    engine::Transform* t = a->GetTransform();
    // 119 gives "1 MIN", because 119 / 60 is cut to 1 and not rounded to 2.
    MultiplierTooltip::ShowTooltip(t, t, t->GetPosition(), centre, 100, HorizontalViewType::Centered,
                                   VerticalViewType::AlwaysOnTop, 119, 100);
    auto* panel = dynamic_cast<MultiplierTooltip*>(TooltipHelper::GetTooltipObject(TooltipType::Multiplier));
    ASSERT_NE(panel, nullptr);
    // The kinds share the bubble, so the panel that was asked for is on and the others must be
    // off.
    EXPECT_TRUE(Panel("Multiplier")->ActiveSelf());
    EXPECT_FALSE(Panel("Reward")->ActiveSelf());
    EXPECT_EQ(panel->MultiplierText()->GetText(), "1 MIN");
    EXPECT_EQ(panel->TrophyImage()->GetSprite(), "Default/BronzeTrophy");

    // This request comes while A's bubble is still open. It takes the bubble over for B and
    // switches the panel, with no press to close it in between.
    TimeLimitedBoosterTooltip::ShowTooltip(b->GetTransform(), b->GetTransform(), b->GetTransform()->GetPosition(),
                                           centre, 150, HorizontalViewType::Dynamic, VerticalViewType::Dynamic);
    EXPECT_EQ(Shown(), "B");
    EXPECT_TRUE(Panel("TimedBooster")->ActiveSelf());
    EXPECT_EQ(Logs().Count(engine::LogLevel::Error), 0u) << Logs().AllText();
}

TEST_F(TooltipTest, ABubbleWithoutThePanelOfAKindLogsAndShowsNothing) {
    // Opens the bubble first, since Panel can only find a child once the bubble exists.
    Tap(a);
    ASSERT_EQ(Shown(), "A");
    // Destroyed at once, so the panel is already missing when the request comes.
    engine::GameObject::DestroyImmediate(Panel("TimedBooster"));
    Tap(a);  // closes
    TimeLimitedBoosterTooltip::ShowTooltip(b->GetTransform(), b->GetTransform(), b->GetTransform()->GetPosition(),
                                           centre, 150, HorizontalViewType::Dynamic, VerticalViewType::Dynamic);
    // The bubble was closed before the request, so it stays closed and does not come up empty.
    EXPECT_EQ(Shown(), "closed");
    EXPECT_TRUE(Logs().Contains("no panel for tooltip type 2", engine::LogLevel::Error));
}

// A feature's own bubble: opens once, closes with its clip at any press.
class TestTooltip : public CustomTooltipBase {};

TEST_F(TooltipTest, ACustomTooltipClosesWithItsClipAtTheNextPress) {
    engine::GameObject* go = engine::GameObject::CreateWithRect("Custom", canvas->GetTransform());
    auto* clips = go->AddComponent<engine::Animation>();
    // The tooltip looks its clips up by these names. The lengths matter below: closing takes 0.3
    // s.
    clips->AddClip({"CustomTooltipOpen", 0.2f});
    clips->AddClip({"CustomTooltipClose", 0.3f});
    auto* tooltip = go->AddComponent<TestTooltip>();
    // Reset puts it into the closed state, with its object switched off.
    tooltip->Reset();
    EXPECT_FALSE(go->ActiveSelf());
    tooltip->PlayOpenAnimation();
    EXPECT_TRUE(tooltip->IsTooltipActive());
    EXPECT_TRUE(clips->IsPlaying("CustomTooltipOpen"));
    // Any press closes it, even one on an icon that has nothing to do with it. The click also asks
    // for the shared bubble, which the checks below leave aside.
    Press(a);
    Release(a);
    EXPECT_TRUE(go->ActiveSelf()) << "closing takes its clip's time";
    // Longer than the 0.3 s closing clip, so the object must be off by now.
    Tick(0.4);
    EXPECT_FALSE(go->ActiveSelf());
    EXPECT_FALSE(tooltip->IsTooltipActive());
}

}  // namespace
}  // namespace quorlin
