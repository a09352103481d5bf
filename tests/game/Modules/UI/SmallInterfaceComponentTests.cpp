/*
 * Checks small interface parts one at a time: toasts, links in text, the checks before play, a
 * spinner, a fader, a copied text, a scroll view that cannot be dragged, countdown labels and a
 * popup that retries by itself. Most tests run in a loaded Menu scene and move time by hand, then
 * read object state or the log. The link test needs no scene and calls its functions directly. The
 * countdown tests build their labels from a template on top of the same fixture.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/Canvas.h"
#include "engine/CanvasGroup.h"
#include "engine/Device.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/PlayerPrefs.h"
#include "engine/RectTransform.h"
#include "engine/SceneManager.h"
#include "engine/ScrollRect.h"
#include "engine/Templates.h"
#include "engine/Text.h"
#include "engine/Transform.h"
#include "game/League/LeagueHelper.h"
#include "game/Modules/StartupHookRunner.h"
#include "game/Modules/UI/ConnectionProblemsScreen.h"
#include "game/Modules/UI/ConnectionProblemsScreenInitial.h"
#include "game/Modules/UI/ConnectionProblemsScreenParameters.h"
#include "game/Modules/UI/FadeCanvasMain.h"
#include "game/Modules/UI/LinkOpener.h"
#include "game/Modules/UI/OverlayWarning.h"
#include "game/Modules/UI/OverlayWarningHelper.h"
#include "game/Modules/UI/PreventClickDrag.h"
#include "game/Modules/UI/ScreenManager.h"
#include "game/Modules/UI/TextCloner.h"
#include "game/Modules/UI/Timer.h"
#include "game/Modules/UI/TurnerMain.h"
#include "game/Modules/Utility/EnterGameplay/EnterGameplayHelper.h"
#include "game/Modules/Utility/SceneHandler/SceneHandler.h"
#include "tests/support/AppFixture.h"

namespace quorlin {
namespace {

class SmallInterfaceTest : public test::AppFixture {
protected:
    // The startup hooks run before the scene is loaded, and one frame passes so that its objects
    // can start before a test uses them.
    void SetUp() override {
        AppFixture::SetUp();
        StartupHookRunner::RunBeforeFirstScene();
        engine::SceneManager::LoadScene("Menu");
        TickFrames(1);
    }
};

TEST_F(SmallInterfaceTest, TwoToastsShareOneCanvasAndTheSecondStartsOver) {
    OverlayWarningHelper::ShowTextWarning("Ad not loaded yet");
    OverlayWarning* toast = OverlayWarningHelper::GetOverlayWarning();
    ASSERT_NE(toast, nullptr);
    EXPECT_TRUE(toast->GetGameObject()->ActiveInHierarchy());
    // The toast sits under a canvas with its own sorting order, so the canvas is looked up through
    // the parents.
    engine::Canvas* canvas = toast->GetComponentInParent<engine::Canvas>();
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(canvas->GetSortingOrder(), OverlayWarningHelper::CanvasSortingOrder);

    // The first toast must still be running here, so that the second request meets a live one.
    Tick(1.5);
    OverlayWarningHelper::ShowTextWarning("Second");
    EXPECT_EQ(OverlayWarningHelper::GetOverlayWarning(), toast);
    EXPECT_EQ(toast->GetText(), "Second");
    // A single instance in the whole scene shows that the second request reused the toast.
    EXPECT_EQ(engine::GameObject::FindObjectsOfType<OverlayWarning>(true).size(), 1u);
    // Now 3.0 s after the first request but 1.5 s after the second. A toast lasts more than 1.5 s
    // and at most 2.5 s, so only a restarted animation is certain to be visible here.
    Tick(1.5);
    EXPECT_TRUE(toast->GetGameObject()->ActiveInHierarchy()) << "the second toast's animation started over";
    // 2.5 s after the second request the toast has switched itself off.
    Tick(1.0);
    EXPECT_FALSE(toast->GetGameObject()->ActiveInHierarchy());

    // The toast goes with its scene and is made again for the next one.
    engine::SceneManager::LoadScene("Game");
    TickFrames(2);
    // The old pointer in toast belongs to the scene that is gone and must not be used from here
    // on; the helper has to answer null.
    EXPECT_EQ(OverlayWarningHelper::GetOverlayWarning(), nullptr);
    OverlayWarningHelper::ShowTextWarning("Again");
    ASSERT_NE(OverlayWarningHelper::GetOverlayWarning(), nullptr);
    EXPECT_EQ(OverlayWarningHelper::GetOverlayWarning()->GetText(), "Again");
}

TEST(LinkOpenerTest, FindsTheLinkUnderThePointAndOpensOnlyWebLinks) {
    // The tags count for nothing in the position; only the visible characters do.
    const std::string text = R"(Read <link="https://example.com/privacy">our policy</link> now)";
    // "Read " 5, "our policy" 10, " now" 4: 19 visible characters.
    const struct {
        // The position across the visible characters, from 0 to 1. Multiplied by 19 it gives the
        // character: 0.2 gives 3.8, still in "Read "; 0.3 gives 5.7, the first of the link; 0.75
        // gives 14.25, its last; 0.8 gives 15.2, just behind it. Values below 0 or above 1 hit
        // nothing.
        float fraction;
        std::optional<std::string> link;
    } cases[] = {{0.0f, std::nullopt},
                 {0.2f, std::nullopt},
                 {0.3f, "https://example.com/privacy"},
                 {0.75f, "https://example.com/privacy"},
                 {0.8f, std::nullopt},
                 {1.0f, std::nullopt},
                 {-0.1f, std::nullopt},
                 {1.2f, std::nullopt}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fraction);
        EXPECT_EQ(LinkOpener::FindLinkAt(text, c.fraction), c.link);
    }
    // With no characters there is nothing to hit, and the call must still return normally.
    EXPECT_EQ(LinkOpener::FindLinkAt("", 0.5f), std::nullopt);

    // The scheme is matched without regard to case.
    for (const char* url : {"https://example.com", "http://example.com/a", "HTTPS://EXAMPLE.COM"})
        EXPECT_TRUE(LinkOpener::IsOpenableLink(url)) << url;
    for (const char* url : {"javascript:alert(1)", "file:///etc/passwd", "market://details?id=x", "https://", "",
                            "intent://x", " https://example.com"})
        EXPECT_FALSE(LinkOpener::IsOpenableLink(url)) << url;
}

TEST_F(SmallInterfaceTest, PlayChecksRunByPriorityAndTheNetworkCheckFailsWithoutReachability) {
    // The registered functions hold references to these two, so changing livesLeft later changes
    // what the check answers.
    std::vector<std::string> calls;
    bool livesLeft = true;
    // The arguments are the check, the action for its failure and the priority.
    EnterGameplayHelper::AddPlayCheck(
        [&] {
            calls.push_back("lives");
            return livesLeft;
        },
        [&] { calls.push_back("lives failed"); }, 100);
    // With lives left and the network reachable all checks pass, and the failure action is not
    // called.
    EXPECT_TRUE(EnterGameplayHelper::TryEnterGameplay());
    EXPECT_EQ(calls, (std::vector<std::string>{"lives"}));

    // Now both checks would fail, so the recorded calls tell which one had its say first.
    engine::Device::SetInternetReachability(engine::NetworkReachability::NotReachable);
    calls.clear();
    livesLeft = false;
    EXPECT_FALSE(EnterGameplayHelper::TryEnterGameplay());
    EXPECT_EQ(calls, (std::vector<std::string>{"lives", "lives failed"})) << "lives come before the network";

    // With lives restored only the network can be the reason for the refusal.
    livesLeft = true;
    EXPECT_FALSE(EnterGameplayHelper::TryEnterGameplay());
    bool popupOpen = false;
    // A popup object may exist while it is closed, so the active flag decides and not the mere
    // presence.
    for (auto* popup : engine::GameObject::FindObjectsOfType<ConnectionProblemsScreen>())
        popupOpen = popupOpen || popup->isScreenActive;
    EXPECT_TRUE(popupOpen) << "the network check opened its popup";
}

TEST_F(SmallInterfaceTest, SpinnerFaderAndTextMirror) {
    engine::GameObject* spinner = engine::GameObject::Create("Spinner");
    spinner->AddComponent<TurnerMain>();
    // One second turns it by about -50 degrees. The angle is read as -50, not wrapped to 310.
    Tick(1.0);
    EXPECT_NEAR(spinner->GetTransform()->GetLocalEulerAngles().z, -50, 0.5);

    engine::GameObject* fader = engine::GameObject::CreateWithRect("Fader");
    // Kept inactive while it is put together, so the fade starts only once both groups and the
    // duration are in place.
    fader->SetActive(false);
    auto* own = fader->AddComponent<engine::CanvasGroup>();
    engine::GameObject* child = engine::GameObject::CreateWithRect("Child", fader->GetTransform());
    auto* childGroup = child->AddComponent<engine::CanvasGroup>();
    auto* fade = fader->AddComponent<FadeCanvasMain>();
    fade->duration = 1;
    fader->SetActive(true);
    // Half of the 1 s duration, so alpha is about 0.5. The child's own group has to follow the
    // parent's.
    Tick(0.5);
    EXPECT_NEAR(own->GetAlpha(), 0.5, 0.05);
    EXPECT_NEAR(childGroup->GetAlpha(), 0.5, 0.05);
    // 1.1 s in total: the first round is over and the second is 0.1 s old, so alpha is near 0.1. A
    // fade that stopped at its end would stay high.
    Tick(0.6);
    EXPECT_TRUE(Logs().Contains("Fade completed. Looping..."));
    EXPECT_LT(own->GetAlpha(), 0.2) << "the loop started again";

    // This object is active from the start, and the error must be there without a frame passing.
    engine::GameObject::Create("NoGroup")->AddComponent<FadeCanvasMain>();
    EXPECT_TRUE(Logs().Contains("CanvasGroup component is missing!", engine::LogLevel::Error));

    auto* source = engine::GameObject::CreateWithRect("Source")->AddComponent<engine::Text>();
    source->SetText("12");
    engine::GameObject* mirrorObject = engine::GameObject::CreateWithRect("Mirror");
    auto* mirrorText = mirrorObject->AddComponent<engine::Text>();
    auto* cloner = mirrorObject->AddComponent<TextCloner>();
    // Setting the source copies its text at once, and later changes arrive without a frame as
    // well.
    cloner->SetTextSource(source);
    EXPECT_EQ(mirrorText->GetText(), "12");
    source->SetText("13");
    EXPECT_EQ(mirrorText->GetText(), "13");
    // While inactive the mirror misses changes and keeps 13; when it comes back it catches up with
    // 14.
    mirrorObject->SetActive(false);
    source->SetText("14");
    EXPECT_EQ(mirrorText->GetText(), "13");
    mirrorObject->SetActive(true);
    EXPECT_EQ(mirrorText->GetText(), "14");
}

TEST_F(SmallInterfaceTest, ADraglessScrollViewKeepsItsContentWhereItIs) {
    // The content is 2000 high in a view of 400, so an ordinary scroll view would have plenty of
    // room to move.
    nlohmann::json tree = {
        {"name", "List"},
        {"components",
         {{{"type", "RectTransform"}, {"size", {400, 400}}}, {{"type", "PreventClickDrag"}, {"content", "Content"}}}},
        {"children", {{{"name", "Content"}, {"components", {{{"type", "RectTransform"}, {"size", {400, 2000}}}}}}}}};
    engine::GameObject* list = engine::Templates::Build(tree);
    auto* view = list->GetComponent<engine::ScrollRect>();
    // The component is found through its base type, so code that asks for a scroll view gets the
    // dragless one.
    ASSERT_NE(dynamic_cast<PreventClickDrag*>(view), nullptr);
    ASSERT_NE(view->GetContent(), nullptr);
    const auto before = view->GetContent()->GetAnchoredPosition();
    engine::PointerEventData drag;
    drag.delta = {0, 300};
    drag.dragging = true;
    // The full sequence of begin, drag and end, as an ordinary scroll view would receive it.
    view->OnBeginDrag(drag);
    view->OnDrag(drag);
    view->OnEndDrag(drag);
    // Extra frames would reveal movement that only comes after the drag, such as leftover speed.
    // The position must be exactly the same, not just close.
    TickFrames(10);
    EXPECT_EQ(view->GetContent()->GetAnchoredPosition().y, before.y);
    EXPECT_EQ(view->GetVelocity().y, 0.0f);
}

// Countdown labels while no tournament, seasonal event or offer runs.
class TimerTest : public SmallInterfaceTest {
protected:
    // The type may be a name or a number, as the callers show. The text starts as "--", so a label
    // that was never written can be told from one showing "0s" or nothing. With active false the
    // object is inactive from the moment it is built.
    Timer* MakeTimer(const nlohmann::json& type, bool active = true) {
        nlohmann::json tree = {
            {"name", "Countdown"},
            {"active", active},
            {"components",
             {{{"type", "RectTransform"}},
              {{"type", "Text"}, {"text", "--"}},
              {{"type", "Timer"}, {"timerType", type}}}},
            {"children",
             {{{"name", "Icon"}, {"components", {{{"type", "RectTransform"}}, {{"type", "Image"}}}}},
              {{"name", "Caption"},
               {"components", {{{"type", "RectTransform"}}, {{"type", "Text"}, {"text", "League"}}}}}}}};
        return engine::Templates::Build(tree)->GetComponent<Timer>();
    }
    static engine::Text* Label(Timer* timer) { return timer->GetComponent<engine::Text>(); }
    // Needs the Icon child that MakeTimer builds.
    static bool IconEnabled(Timer* timer) {
        return timer->GetTransform()->Find("Icon")->GetComponent<engine::Image>()->IsEnabled();
    }
};

TEST_F(TimerTest, LabelsShowWhatTheirSourceSays) {
    // With nothing running the label reads "0s", yet it stays visible and keeps refreshing.
    Timer* result = MakeTimer("Result");
    EXPECT_EQ(Label(result)->GetText(), "0s");
    EXPECT_TRUE(IconEnabled(result));
    EXPECT_TRUE(result->IsRefreshing());

    for (const char* type : {"SeasonalEvent", "LimitedTimeOffer"}) {
        Timer* timer = MakeTimer(type);
        EXPECT_EQ(Label(timer)->GetText(), "0s") << type;
        EXPECT_TRUE(timer->IsRefreshing()) << type;
        // Switching the object off has to stop the refreshing at once, without a frame.
        timer->GetGameObject()->SetActive(false);
        EXPECT_FALSE(timer->IsActive());
        EXPECT_FALSE(timer->IsRefreshing()) << "a hidden label does not count";
    }

    // No tournament now or before: the leaderboard label hides itself.
    Timer* leaderboard = MakeTimer(0);
    EXPECT_FALSE(leaderboard->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(leaderboard->IsRefreshing());

    // A number without a matching type is reported while the label is being built, so the log can
    // be checked directly.
    MakeTimer(9);
    EXPECT_TRUE(Logs().Contains("--- ERROR! TIMER ENUM TYPE NOT ASSIGNED! ---", engine::LogLevel::Error));
}

TEST_F(TimerTest, AHudLeagueLabelBelowTheParticipationLevelIsBlankUntilALeagueStarts) {
    // The stored level is still below 5 here, so text, caption and icon are all blanked.
    Timer* hud = MakeTimer("HudLeague");
    EXPECT_EQ(Label(hud)->GetText(), "");
    EXPECT_EQ(hud->GetTransform()->Find("Caption")->GetComponent<engine::Text>()->GetText(), "");
    EXPECT_FALSE(IconEnabled(hud));
    EXPECT_FALSE(hud->IsRefreshing());

    // Built before the league start is raised, so that both labels live through the same event and
    // only the active one reacts.
    Timer* hidden = MakeTimer("HudLeague", false);
    LeagueHelper::TestSeam::RaiseNewLeagueStart();
    EXPECT_TRUE(IconEnabled(hud));
    EXPECT_TRUE(hud->IsRefreshing());
    EXPECT_EQ(Label(hud)->GetText(), "ENDED") << "the started league is not the active tournament here";
    EXPECT_FALSE(hidden->IsRefreshing()) << "an inactive label ignores the new league";

    // At level 5 the player takes part.
    engine::PlayerPrefs::SetInt("MainLevelIndex", 5);
    // No league start is raised after this label is built, so its icon and its refreshing come
    // from its own start-up.
    Timer* taking = MakeTimer("HudLeague");
    EXPECT_TRUE(IconEnabled(taking));
    EXPECT_TRUE(taking->IsRefreshing());
    // Still refreshing after 3 s, so the label does not stop by itself soon after it starts.
    Tick(3.0);
    EXPECT_TRUE(taking->IsRefreshing());
}

TEST_F(SmallInterfaceTest, ARetryPopupThatCannotOpenRetriesOnItsOwn) {
    int retries = 0;
    // A load in progress is what keeps the popup from opening, so the ASSERT makes sure of that
    // condition first.
    SceneHandler::LoadScene(SceneType::Game, "test", true);
    ASSERT_TRUE(SceneHandler::IsSceneLoadInProgress());
    EXPECT_FALSE(ScreenManager::ShowScreen(ScreenType::ConnectionProblemsScreenInitial,
                                           std::make_shared<ConnectionProblemsScreenParameters>([&] { ++retries; })));
    // Stops 0.1 s short of the limit, where no retry may have happened; the next 0.2 s step ends
    // 0.1 s past it.
    Tick(ConnectionProblemsScreenInitial::UnattendedRetrySeconds - 0.1);
    EXPECT_EQ(retries, 0);
    Tick(0.2);
    EXPECT_EQ(retries, 1);
    // The retry fires once and does not repeat.
    Tick(3.0);
    EXPECT_EQ(retries, 1);
}

}  // namespace
}  // namespace quorlin
