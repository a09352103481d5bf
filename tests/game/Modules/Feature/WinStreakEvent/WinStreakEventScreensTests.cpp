/*
 * Plays the win-streak event the way the running app would and checks what its screens, menu
 * button, banner and fail warning show. The fixture boots the app, puts its own configuration
 * values in front of it and waits in the menu; each test then starts a run, from the intro or
 * straight through the helper, and sends level results through the event hub. State lives in
 * static helpers, so a test reads the persisted run after an event and compares it with the parts
 * of the open screen, found by path. Animations move only as the test ticks, so the amount of time
 * ticked before a check decides which phase is seen.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/CanvasGroup.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/Screen.h"
#include "engine/ScrollRect.h"
#include "engine/Templates.h"
#include "engine/Text.h"
#include "engine/Transform.h"
#include "game/Modules/Feature/WinStreakEvent/WinStreakEventButton.h"
#include "game/Modules/Feature/WinStreakEvent/WinStreakEventCharacter.h"
#include "game/Modules/Feature/WinStreakEvent/WinStreakEventCompleteBanner.h"
#include "game/Modules/Feature/WinStreakEvent/WinStreakEventCounters.h"
#include "game/Modules/Feature/WinStreakEvent/WinStreakEventFlowItem.h"
#include "game/Modules/Feature/WinStreakEvent/WinStreakEventHelper.h"
#include "game/Modules/Feature/WinStreakEvent/WinStreakEventIntroScreen.h"
#include "game/Modules/Feature/WinStreakEvent/WinStreakEventRewardScreen.h"
#include "game/Modules/Feature/WinStreakEvent/WinStreakEventScreen.h"
#include "game/Modules/Monetization/EndGameOffer/FailWarningHelper.h"
#include "game/Modules/UI/ScreenManager.h"
#include "game/Modules/Utility/Config/ConfigCacheSystem.h"
#include "game/Modules/Utility/Config/ConfigSystem.h"
#include "game/Modules/Utility/GameEventHub/GameEventHubHelper.h"
#include "game/Modules/Utility/Inventory/InventoryHelper.h"
#include "game/Modules/Utility/Level/LevelHelper.h"
#include "game/Modules/Utility/SceneHandler/SceneHandler.h"
#include "game/Modules/Utils/DateTimeUtils.h"
#include "tests/support/AppFixture.h"
#include "tests/support/RecordingAnalyticsPlatform.h"
#include "tests/support/ScreenProbe.h"
#include "tests/support/ShippedStart.h"
#include "tests/support/TournamentLadder.h"

namespace quorlin {
namespace {

// The shipped balloon run (100 riders, 7 stages, prizes at 4 and 7) in the menu.
class WinStreakEventScreensTest : public test::AppFixture {
protected:
    // Set by SetUp and kept so that a test can count the events reported since the start by name.
    std::shared_ptr<test::RecordingAnalyticsPlatform> analytics;

    // The order matters: the base fixture comes up first, the app starts with its configuration,
    // and then the overrides go in before the menu loads, so the menu is built with the event
    // enabled.
    void SetUp() override {
        AppFixture::SetUp();
        test::LadderStartedBefore();
        analytics = test::StartWithShippedConfiguration([this] { TickFrames(1); });
        ASSERT_NE(analytics, nullptr);
        // The lambda looks in _config at each call instead of copying it, which is what lets Set
        // change a value in the middle of a test. A key that is not in the map gives nullopt,
        // meaning this provider has no value for it.
        ConfigSystem::AddConfigValueProvider([this](ConfigKey key) -> std::optional<std::string> {
            const auto it = _config.find(key);
            if (it == _config.end()) return std::nullopt;
            return it->second;
        });
        // Values read during the start above may be cached already; without this the new provider
        // would not be asked for them.
        ConfigCacheSystem::Clear();
        LevelHelper::SetLevelIndex(20);
        SceneHandler::LoadScene(SceneType::Menu, "test", false);
        // Both conditions are needed, because the current scene can already be the menu while a
        // load is still running. The limit of 900 frames turns a load that does not finish into a
        // failed assertion below instead of an endless loop.
        for (int i = 0;
             i < 900 && (SceneHandler::IsSceneLoadInProgress() || SceneHandler::GetCurrentScene() != SceneType::Menu);
             ++i)
            TickFrames(1);
        ASSERT_EQ(SceneHandler::GetCurrentScene(), SceneType::Menu);
        Tick(1);
        // The menu's own flow may have opened the first intro: close it.
        if (test::OpenScreen<WinStreakEventIntroScreen>()) Press<WinStreakEventIntroScreen>("ExitButton");
    }

    // Finds the open screen by its class, so the same call serves the day and the night templates.
    // The two frames let the press take effect before the caller looks. A failed assertion leaves
    // this helper but not the calling test.
    template <class T>
    void Press(const std::string& path) {
        T* screen = test::OpenScreen<T>();
        ASSERT_NE(screen, nullptr) << path;
        test::PressButton(test::PartOf(*screen, path));
        TickFrames(2);
    }
    // A missing screen or text gives a marker string instead of a null access, so the caller's
    // comparison fails with a message that says what was missing.
    template <class T>
    static std::string TextOf(const std::string& path) {
        T* screen = test::OpenScreen<T>();
        if (!screen) return "(no screen)";
        engine::GameObject* part = test::PartOf(*screen, path);
        return part && part->GetComponent<engine::Text>() ? part->GetComponent<engine::Text>()->GetText() : "(no text)";
    }
    // The two readings differ by what has been granted but not yet released to the display:
    // Coins() - Coins(true) is the amount held. With 80 coins granted and still held, Coins() is
    // 80 above Coins(true).
    static int Coins(bool shown = false) {
        return InventoryHelper::GetInventoryItem(InventoryItemType::Currency1, shown);
    }
    // Read by the provider that SetUp installs. The night stage has no entry here, so a test that
    // needs it sets it first.
    std::map<ConfigKey, std::string> _config{{ConfigKey::WinStreakEventDayEnabled, "true"}};

    // A configuration change, seen as the next scene change sees it.
    void Set(ConfigKey key, std::string value) {
        // The map has to change before the cache is cleared and the helper runs; in another order
        // the helper could work with the old value again.
        _config[key] = std::move(value);
        ConfigCacheSystem::Clear();
        WinStreakEventHelper::OnSceneUnload();
    }
    // Reports a won level through the hub, so the run advances by its own event handling. The
    // parameters are thrown away here; tests that look at what the handlers write into them
    // trigger the event themselves.
    static void Win() {
        ParameterDictionary p{{"level_type", "Normal"}};
        GameEventHubHelper::TriggerEvent(GameEventType::LevelSuccess, p, std::nullopt, std::nullopt, false);
    }
    // Opens the day or night track, whichever the helper names for the current state, and returns
    // null if the manager refuses. Just one frame is ticked, so the caller still sees the opening
    // position before a scroll-in or a rise has moved anything.
    WinStreakEventScreen* OpenTrack(WinStreakEventScreenOpenType type, bool isFirstOpen) {
        auto parameters = std::make_shared<WinStreakEventScreenParameters>();
        parameters->openType = type;
        parameters->isFirstOpen = isFirstOpen;
        if (!ScreenManager::ShowScreen(WinStreakEventHelper::EventScreenType(), parameters)) return nullptr;
        TickFrames(1);
        return test::OpenScreen<WinStreakEventScreen>();
    }
    // Whether a stage's whole rectangle lies inside the track's view.
    static testing::AssertionResult StageInView(const WinStreakEventScreen& screen, int stage) {
        // Corner 0 supplies the lower edge and corner 1 the upper edge; the horizontal position is
        // not compared. The small epsilon keeps a stage that ends exactly on the view's edge from
        // failing through float rounding.
        engine::Vector3 view[4], item[4];
        test::PartOf(screen, "Track")->GetComponent<engine::RectTransform>()->GetWorldCorners(view);
        test::PartOf(screen, "Track/Content/Stage" + std::to_string(stage))
            ->GetComponent<engine::RectTransform>()
            ->GetWorldCorners(item);
        const float epsilon = 1e-3f;
        if (item[0].y >= view[0].y - epsilon && item[1].y <= view[1].y + epsilon) return testing::AssertionSuccess();
        return testing::AssertionFailure() << "stage " << stage << " spans " << item[0].y << " to " << item[1].y
                                           << ", the view " << view[0].y << " to " << view[1].y;
    }
    // Zero while the track rests at its bottom, and negative when it is scrolled up towards the
    // last stage.
    static float LayerY(const WinStreakEventScreen& screen, const std::string& layer) {
        return test::PartOf(screen, "Clouds/" + layer)->GetComponent<engine::RectTransform>()->GetAnchoredPosition().y;
    }
    // The screen locks dragging by disabling the scroll component, so its enabled flag tells
    // whether the player may scroll.
    static bool Scrolls(const WinStreakEventScreen& screen) {
        return test::PartOf(screen, "Track")->GetComponent<engine::ScrollRect>()->IsEnabled();
    }
    // Characters of an earlier opening can still be children of the content while their
    // destruction is pending; they are skipped so that the count covers the current crowd alone.
    static std::vector<WinStreakEventCharacter*> Bots(const WinStreakEventScreen& screen) {
        std::vector<WinStreakEventCharacter*> bots;
        for (auto* c : test::PartOf(screen, "Track/Content")->GetComponentsInChildren<WinStreakEventCharacter>())
            if (!c->IsUser() && !c->GetGameObject()->IsBeingDestroyed()) bots.push_back(c);
        return bots;
    }
};

// Follows one run from the intro through the halfway prize to its loss. The coins are compared at
// each step, because the prize is granted at the win but must reach the displayed balance just
// once, when the reward screen comes up.
TEST_F(WinStreakEventScreensTest, TheIntroStartsARunTheCrowdFillsAndPrizeSharesAreReleasedOnce) {
    ASSERT_TRUE(WinStreakEventHelper::IsOpen());
    // Counts the calls of the intro's onComplete. One call is expected by the time the track is
    // left, so intro, start screen and track together count as a single flow for whoever opened
    // them.
    int done = 0;
    auto parameters = std::make_shared<WinStreakEventIntroScreenParameters>();
    parameters->source = "button";
    parameters->onComplete = [&] { ++done; };
    ScreenManager::ShowScreen(ScreenType::WinStreakEventIntroScreen, parameters);
    TickFrames(2);
    Press<WinStreakEventIntroScreen>("StartButton");
    ASSERT_EQ(WinStreakEventHelper::GetPersistedData().State, EventState::InFirst);
    EXPECT_EQ(WinStreakEventHelper::GetPersistedData().StartSource, "button");
    // The player is not in the bot list: 99 bots and the player make the 100 that the counters
    // show. That is why the counts below add 1 to the list's size.
    EXPECT_EQ(WinStreakEventHelper::GetPersistedData().ParticipantBots.size(), 99u);
    ASSERT_TRUE(test::IsScreenOpen(ScreenType::WinStreakEventStartScreen));
    // Gives the start screen's counter time to fill up to the full crowd.
    Tick(4);
    EXPECT_EQ(TextOf<WinStreakEventStartScreen>("Bubble/Counter"), "100/100");
    Press<WinStreakEventStartScreen>("StartButton");
    auto* screen = test::OpenScreen<WinStreakEventScreen>();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->CharacterCount(), 1 + WinStreakEventScreen::MaxShownBots) << "25 of 99 bots beside the player";
    EXPECT_EQ(test::PartOf(*screen, "ParticipantCount")->GetComponent<WinStreakEventParticipantCount>()->ShownNumber(),
              "100");
    EXPECT_EQ(TextOf<WinStreakEventScreen>("StageCount/Total"), "/7");
    Press<WinStreakEventScreen>("ExitButton");
    EXPECT_EQ(done, 1);

    // Three wins, then the fourth reaches the halfway prize.
    for (int i = 0; i < 4; ++i) {
        ParameterDictionary p{{"level_type", "Normal"}};
        GameEventHubHelper::TriggerEvent(GameEventType::LevelSuccess, p, std::nullopt, std::nullopt, false);
        if (i == 2) {
            EXPECT_EQ(Coins(true), Coins()) << "no prize before stage 4";
        }
    }
    ASSERT_EQ(WinStreakEventHelper::GetPersistedData().WinCount, 4);
    const WinStreakRewardData prize = WinStreakEventHelper::GetWinStreakEventReward();
    // The prize is split evenly between the remaining bots and the player, and the integer
    // division drops the remainder. With 24 bots left the share is 2000 / 25 = 80; with 26 left it
    // is 2000 / 27 = 74.
    const int share = 2000 / (static_cast<int>(prize.ParticipantBots.size()) + 1);
    EXPECT_EQ(Coins(), Coins(true) + share) << "granted, held";
    EXPECT_EQ(analytics->Named("win_streak_event").size(), 4u);
    ASSERT_TRUE(WinStreakEventHelper::ShouldShowWinAnimation());
    int flowDone = 0;
    // The flow after a won level: the track opens as a win, plays the rise, and gives way to the
    // reward screen. The callback is expected once, after the claim.
    auto win = std::make_shared<WinStreakEventScreenParameters>();
    win->openType = WinStreakEventScreenOpenType::Win;
    win->onComplete = [&] { ++flowDone; };
    ASSERT_TRUE(ScreenManager::ShowScreen(WinStreakEventHelper::EventScreenType(), win));
    TickFrames(2);
    ASSERT_TRUE(test::IsScreenOpen(ScreenType::WinStreakEventScreen));
    // Long enough for the rise to end and for the track to hand over to the reward screen without
    // a button being pressed.
    Tick(3);
    ASSERT_TRUE(test::IsScreenOpen(ScreenType::WinStreakEventRewardScreen)) << "the prize stage's reward follows";
    EXPECT_FALSE(test::IsScreenOpen(ScreenType::WinStreakEventScreen));
    EXPECT_EQ(Coins(true), Coins()) << "the share is released exactly";
    EXPECT_EQ(TextOf<WinStreakEventRewardScreen>("AmountText"), std::to_string(share));
    EXPECT_EQ(
        TextOf<WinStreakEventRewardScreen>("WinnerText"),
        "You're sharing the Halfway Prize with " + std::to_string(prize.ParticipantBots.size() + 1) + " winners!");
    Tick(1.1);
    Press<WinStreakEventRewardScreen>("ClaimButton");
    EXPECT_EQ(flowDone, 1);
    // The share was released before the claim, so the claim must leave the two balances equal;
    // releasing it a second time would push them apart.
    EXPECT_EQ(Coins(true), Coins());

    // A retry ends the run after the warning was there to see.
    EXPECT_TRUE(FailWarningHelper::ShouldShowQuitWarning());
    ParameterDictionary retry;
    GameEventHubHelper::TriggerEvent(GameEventType::LevelRetry, retry, std::nullopt, std::nullopt, false);
    EXPECT_EQ(WinStreakEventHelper::GetPersistedData().State, EventState::NotParticipated);
    // The state alone no longer tells a lost run from one that was not started, so the loss is
    // remembered separately for the flow that follows.
    EXPECT_TRUE(WinStreakEventHelper::IsFailedForFlow());
}

// The track position runs from 0 at the top to TrackBottom at the start, and a cloud layer stands
// at (position - bottom) * its speed. With a bottom of 1000 and a speed of 0.2 a layer is at -200
// at the top, at -100 when the track is halfway and at 0 at rest.
TEST_F(WinStreakEventScreensTest, TheFirstOpeningScrollsFromTheGrandPrizeDownToTheStartWithTheCloudsSlower) {
    WinStreakEventHelper::StartEvent("");
    WinStreakEventScreen* screen = OpenTrack(WinStreakEventScreenOpenType::Normal, true);
    ASSERT_NE(screen, nullptr);
    const float bottom = screen->TrackBottom();
    ASSERT_GT(bottom, 0);
    // Still exactly at the top, because one frame has passed and the scroll-in waits for
    // initialAnimDelay first.
    EXPECT_FLOAT_EQ(screen->TrackPosition(), 0);
    EXPECT_TRUE(StageInView(*screen, 7)) << "the grand prize first";
    EXPECT_FALSE(StageInView(*screen, 0));
    EXPECT_FALSE(Scrolls(*screen)) << "no dragging during the scroll-in";
    // The clouds stand as far up as the track: each layer at its own share.
    EXPECT_FLOAT_EQ(LayerY(*screen, "Back"), -bottom * screen->cloudParentScrollSpeed);
    EXPECT_FLOAT_EQ(LayerY(*screen, "Mid"), -bottom * screen->cloudMidParentScrollSpeed);
    EXPECT_FLOAT_EQ(LayerY(*screen, "Front"), -bottom * screen->cloudFrontParentScrollSpeed);
    // The offsets are negative, so the smaller value is the larger shift: the front layer moves
    // furthest and the back layer least, which gives the depth.
    EXPECT_LT(LayerY(*screen, "Front"), LayerY(*screen, "Mid"));
    EXPECT_LT(LayerY(*screen, "Mid"), LayerY(*screen, "Back"));
    // Their band ends where the track does, so no cloud drifts across the button below.
    engine::Vector3 band[4], track[4], button[4];
    test::PartOf(*screen, "Clouds")->GetComponent<engine::RectTransform>()->GetWorldCorners(band);
    test::PartOf(*screen, "Track")->GetComponent<engine::RectTransform>()->GetWorldCorners(track);
    test::PartOf(*screen, "TapToContinue")->GetComponent<engine::RectTransform>()->GetWorldCorners(button);
    // Compares the lower edge of the cloud band with the upper edge of the button.
    EXPECT_GE(band[0].y, button[1].y);
    EXPECT_NEAR(band[0].y, track[0].y, 1e-3);

    // Stops in the middle of the scroll-in. The position is only required to lie between the two
    // ends, so the test does not depend on the easing; the clouds are then checked against the
    // position actually measured.
    Tick(screen->initialAnimDelay + screen->initialAnimDuration / 2);
    const float halfway = screen->TrackPosition();
    EXPECT_GT(halfway, 0);
    EXPECT_LT(halfway, bottom);
    EXPECT_FLOAT_EQ(LayerY(*screen, "Mid"), (halfway - bottom) * screen->cloudMidParentScrollSpeed);
    EXPECT_FALSE(Scrolls(*screen));

    // Half of the animation was left, so a full duration is sure to pass its end.
    Tick(screen->initialAnimDuration);
    EXPECT_FLOAT_EQ(screen->TrackPosition(), bottom);
    EXPECT_TRUE(StageInView(*screen, 0)) << "the start, where the riders stand";
    EXPECT_TRUE(Scrolls(*screen)) << "the player may scroll once it stands";
    for (const char* layer : {"Back", "Mid", "Front"}) EXPECT_FLOAT_EQ(LayerY(*screen, layer), 0) << layer;

    // Dragged up to the top, the clouds follow again.
    auto* scroll = test::PartOf(*screen, "Track")->GetComponent<engine::ScrollRect>();
    // Pushes the content far beyond the track's length on purpose: the scroll component has to
    // hold it at the top, and the clouds must follow the held position and not the requested one.
    scroll->MoveContent({0, -10000});
    TickFrames(1);
    EXPECT_NEAR(screen->TrackPosition(), 0, 0.01) << "held inside the track";
    EXPECT_NEAR(LayerY(*screen, "Front"), -bottom * screen->cloudFrontParentScrollSpeed, 0.01);
}

// Compares a plain opening with one after a win. The first must show the current numbers at once;
// the second must start from the numbers before the win and roll to the new ones.
TEST_F(WinStreakEventScreensTest, LaterOpeningsRestAtTheStageAWinRisesFromTheOneBeforeAndTheCountersRoll) {
    WinStreakEventHelper::StartEvent("");
    Win();
    Win();
    Win();
    WinStreakEventScreen* screen = OpenTrack(WinStreakEventScreenOpenType::Normal, false);
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(StageInView(*screen, 3));
    EXPECT_LT(screen->TrackPosition(), screen->TrackBottom()) << "stage 0 has scrolled down";
    EXPECT_TRUE(Scrolls(*screen));
    // These pointers, and the group below, are used again after the screen has been closed and
    // reopened. The test therefore relies on the same screen object being shown the second time.
    auto* stage = test::PartOf(*screen, "StageCount")->GetComponent<WinStreakEventStageCount>();
    auto* riders = test::PartOf(*screen, "ParticipantCount")->GetComponent<WinStreakEventParticipantCount>();
    EXPECT_EQ(stage->ShownNumber(), "3");
    const int leftBefore = static_cast<int>(WinStreakEventHelper::GetPersistedData().ParticipantBots.size()) + 1;
    EXPECT_EQ(riders->ShownNumber(), std::to_string(leftBefore));
    auto* group = screen->GetComponent<engine::CanvasGroup>();
    ASSERT_NE(group, nullptr);
    EXPECT_TRUE(group->GetIgnoreParentGroups()) << "while it shows";
    Press<WinStreakEventScreen>("ExitButton");
    // The flag is set on the screen's own group, so closing has to undo it; otherwise it would
    // stay on the screen that is kept.
    EXPECT_FALSE(group->GetIgnoreParentGroups()) << "after the exit";

    Win();  // to the halfway prize, which shows the rise
    ASSERT_TRUE(WinStreakEventHelper::ShouldShowWinAnimation());
    const int left = static_cast<int>(WinStreakEventHelper::GetPersistedData().ParticipantBots.size()) + 1;
    const int dropped = static_cast<int>(WinStreakEventHelper::LastDroppedBots().size());
    // Riders are either still in or dropped by this win: with 30 before and 5 dropped, 25 must be
    // left, the player included.
    ASSERT_EQ(left + dropped, leftBefore);
    // With more than one rider dropped, the column checked below has to contain numbers between
    // the first and the last.
    ASSERT_GT(dropped, 1);
    screen = OpenTrack(WinStreakEventScreenOpenType::Win, false);
    ASSERT_NE(screen, nullptr);
    EXPECT_FALSE(Scrolls(*screen)) << "the rise plays where it stands";
    EXPECT_TRUE(StageInView(*screen, 3));
    EXPECT_TRUE(StageInView(*screen, 4));
    // The dropped bots are drawn in addition to the usual crowd so that they can be seen leaving.
    // With 6 dropped and 40 left this is 1 + 6 + 25 = 32; with 20 left it is 1 + 6 + 19 = 26, as
    // the player is one of the 20.
    EXPECT_EQ(screen->CharacterCount(), 1 + dropped + std::min(left - 1, WinStreakEventScreen::MaxShownBots));
    EXPECT_EQ(stage->ShownNumber(), "3") << "from the stage before";
    EXPECT_EQ(riders->ShownNumber(), std::to_string(leftBefore)) << "from the count before the drop";
    // Just past the delay, when the roll has begun and its column is filled but has not yet
    // finished.
    Tick(screen->resultAnimationDelay + 0.05f);
    // The column holds one label per dropped bot below the count before.
    std::vector<std::string> column;
    auto* labels = test::PartOf(*screen, "ParticipantCount/Number/Column")->GetTransform();
    // Inactive labels are left out, because the column may contain labels that this roll does not
    // use. From 30 riders with 5 dropped, the active ones must read 30, 29, 28, 27, 26, 25, which
    // is dropped + 1 labels.
    for (size_t i = 0; i < labels->ChildCount(); ++i)
        if (labels->GetChild(i)->GetGameObject()->ActiveSelf())
            column.push_back(labels->GetChild(i)->GetGameObject()->GetComponent<engine::Text>()->GetText());
    ASSERT_EQ(column.size(), static_cast<size_t>(dropped + 1));
    for (int i = 0; i <= dropped; ++i) EXPECT_EQ(column[static_cast<size_t>(i)], std::to_string(leftBefore - i));
    Tick(1.6);
    EXPECT_EQ(stage->ShownNumber(), "4");
    EXPECT_EQ(riders->ShownNumber(), std::to_string(left));
    // The two counters come to rest at different places in their columns: the falling rider count
    // at 0 and the rising stage count at 1.
    EXPECT_FLOAT_EQ(riders->ColumnPosition(), 0);
    EXPECT_FLOAT_EQ(stage->ColumnPosition(), 1);
}

// The usable width beside the player is the screen's width in layout units
// less the player's place; a full row holds a bot per 150 units of it.
TEST_F(WinStreakEventScreensTest, TheRowsOfRidersTakeAsManyBotsAsTheScreensWidthHolds) {
    WinStreakEventHelper::StartEvent("");
    struct Case {
        int width;
        int perRow;
    };
    // The height stays the same, so only the width changes the row. The division rounds down: if
    // the player's place took 400 units, 1080 would leave 680 and hold 4 bots, 1620 would leave
    // 1220 and hold 8, and 2400 would leave 2000 and hold 13.
    for (const Case c : {Case{1080, 4}, Case{1620, 8}, Case{2400, 13}}) {
        engine::Screen::SetResolution(c.width, 1920);
        TickFrames(1);
        WinStreakEventScreen* screen = OpenTrack(WinStreakEventScreenOpenType::Normal, true);
        ASSERT_NE(screen, nullptr) << c.width;
        EXPECT_EQ(screen->BotsPerRow(), c.perRow) << c.width;
        const auto bots = Bots(*screen);
        ASSERT_EQ(bots.size(), static_cast<size_t>(WinStreakEventScreen::MaxShownBots)) << c.width;
        float rightmost = 0;
        for (auto* bot : bots) {
            const float x = bot->GetComponent<engine::RectTransform>()->GetAnchoredPosition().x;
            // The position is taken as the bot's centre, so half an item's width is added to the
            // left limit to keep its whole picture clear of the player's place.
            EXPECT_GE(x, WinStreakEventScreen::_leftOffset + WinStreakEventScreen::_itemWidth / 2) << c.width;
            EXPECT_LE(x, static_cast<float>(c.width) - WinStreakEventScreen::_itemWidth / 2 + 75) << c.width;
            rightmost = std::max(rightmost, x);
        }
        // The limits above would also accept a crowd huddled at the left; this makes sure that the
        // additional width is really used.
        EXPECT_GT(rightmost, static_cast<float>(c.width) * 0.75f) << "the crowd spreads over the width";
        // Closing the screen lets the next pass open it anew and lay out the rows for the new
        // width.
        Press<WinStreakEventScreen>("ExitButton");
    }
    // The resolution is static and would otherwise carry over into the tests that run afterwards.
    engine::Screen::SetResolution(1080, 1920);
}

// What the menu's balloon button shows.
struct ButtonLook {
    bool night;
    bool startText;                          // a run can be started
    // A function and not a fixed string, because time passes between describing the look and
    // checking it; it is called at the moment of the comparison.
    std::function<std::string()> countdown;  // none: hidden
    // Expected in the same states as startText, as the dot calls the player to a run that can be
    // started.
    bool dot;
};

// The menu's balloon button through a day run, the night run that follows
// it and the waits after them; each click opens the screen of the state,
// and the night run plays on the night templates.
TEST_F(WinStreakEventScreensTest, TheButtonShowsEachStateAndTheNightRunPlaysOnTheNightScreens) {
    // Must be on before the day run is won, so that the win leads on to the night run and not to
    // the wait.
    Set(ConfigKey::WinStreakEventNightEnabled, "true");
    auto buttons = engine::GameObject::FindObjectsOfType<WinStreakEventButton>();
    ASSERT_EQ(buttons.size(), 1u);
    WinStreakEventButton* button = buttons.front();
    auto shown = [&](const std::string& path) { return test::PartOf(*button, path)->ActiveSelf(); };
    // Ticks first and compares afterwards, so a change of state made just before the call has
    // reached the button. The countdown text and the timer go together, while TimerParent stays
    // active in every state.
    auto expectLook = [&](const ButtonLook& look, const std::string& when) {
        Tick(1);  // the next report of the seconds left
        EXPECT_EQ(shown("NightVisual"), look.night) << when;
        EXPECT_EQ(shown("DayVisual"), !look.night) << when;
        EXPECT_EQ(shown("StartText"), look.startText) << when;
        EXPECT_EQ(shown("Countdown"), look.countdown != nullptr) << when;
        EXPECT_EQ(shown("TimerParent/Timer"), look.countdown != nullptr) << when;
        if (look.countdown) {
            EXPECT_EQ(test::PartOf(*button, "Countdown")->GetComponent<engine::Text>()->GetText(), look.countdown())
                << when;
        }
        EXPECT_TRUE(shown("TimerParent")) << when;
        EXPECT_EQ(shown("Notification"), look.dot) << when;
    };
    auto click = [&] {
        test::PressButton(button->GetGameObject());
        TickFrames(2);
    };
    // A click on the button during a run or a wait shows the track.
    auto clickShowsTrack = [&](ScreenType track) {
        click();
        EXPECT_TRUE(test::IsScreenOpen(track));
        Press<WinStreakEventScreen>("ExitButton");
    };
    // A run lasts 86400 seconds from its own start: 7200 seconds in, 79200 are left. The persisted
    // data is read at each call, so the same function serves the day run and the later night run.
    const std::function<std::string()> runLeft = [] {
        const auto& run = WinStreakEventHelper::GetPersistedData();
        return DateTimeUtils::GetSecondsString(
            static_cast<int>(run.StartTime + 86400 - DateTimeUtils::GetSecondsSinceEpochUTC()));
    };
    const std::function<std::string()> dayLeft = [] {
        return DateTimeUtils::GetSecondsString(DateTimeUtils::GetSecondsLeftForDayEnd());
    };
    // The screen types tell day from night, while the classes used for pressing are shared. The
    // four seconds must pass before the start button is pressed.
    auto startFromIntro = [&](ScreenType start, ScreenType track) {
        Press<WinStreakEventIntroScreen>("StartButton");
        ASSERT_TRUE(test::IsScreenOpen(start));
        Tick(4);  // the crowd fills
        Press<WinStreakEventStartScreen>("StartButton");
        ASSERT_TRUE(test::IsScreenOpen(track));
    };

    // A day run can be started: the click invites.
    expectLook({false, true, nullptr, true}, "before a run");
    click();
    ASSERT_TRUE(test::IsScreenOpen(ScreenType::WinStreakEventIntroScreen));
    startFromIntro(ScreenType::WinStreakEventStartScreen, ScreenType::WinStreakEventScreen);
    EXPECT_EQ(WinStreakEventHelper::GetPersistedData().StartSource, "button");
    Press<WinStreakEventScreen>("ExitButton");

    // In the day run: its time left; the click shows the track.
    expectLook({false, false, runLeft, false}, "in the day run");
    clickShowsTrack(ScreenType::WinStreakEventScreen);

    // The day run won: the night run can be started, from the night intro.
    for (int i = 0; i < 7; ++i) Win();
    ASSERT_EQ(WinStreakEventHelper::GetPersistedData().State, EventState::CompletedFirst);
    expectLook({true, true, nullptr, true}, "the day run won");
    click();
    ASSERT_TRUE(test::IsScreenOpen(ScreenType::WinStreakEventIntroScreenNight));
    startFromIntro(ScreenType::WinStreakEventStartScreenNight, ScreenType::WinStreakEventScreenNight);
    ASSERT_EQ(WinStreakEventHelper::GetPersistedData().State, EventState::InSecond);
    EXPECT_EQ(WinStreakEventHelper::GetPersistedData().ParticipantBots.size(), 59u) << "the night data's crowd";
    auto* night = test::OpenScreen<WinStreakEventScreen>();
    ASSERT_NE(night, nullptr);
    EXPECT_EQ(night->eventStage, EventStage::Night);
    EXPECT_EQ(TextOf<WinStreakEventScreen>("ParticipantCount/Total"), "/60");
    EXPECT_EQ(test::PartOf(*night, "ParticipantCount")->GetComponent<WinStreakEventParticipantCount>()->ShownNumber(),
              "60");
    std::string balloon;
    // If no player character is found, the string stays empty and the comparison below fails
    // instead of reading a missing part.
    for (auto* c : test::PartOf(*night, "Track/Content")->GetComponentsInChildren<WinStreakEventCharacter>())
        if (c->IsUser()) balloon = test::PartOf(*c, "Balloon")->GetComponent<engine::Image>()->GetSprite();
    EXPECT_EQ(balloon, "balloon_night") << "the player's night balloon";
    Press<WinStreakEventScreen>("ExitButton");

    // In the night run: its own 24 hours; the click shows the night track.
    expectLook({true, false, runLeft, false}, "in the night run");
    clickShowsTrack(ScreenType::WinStreakEventScreenNight);

    // The night's halfway prize: its rise on the night track, then the night reward.
    for (int i = 0; i < 3; ++i) Win();
    // The day run was won without opening its reward screens, so coins may already be held here.
    // Measuring this baseline lets the checks below look at the night share alone.
    const int heldBeforePrize = Coins() - Coins(true);
    Win();
    const WinStreakRewardData prize = WinStreakEventHelper::GetWinStreakEventReward();
    // The same even split as by day, from the night's 3000: with 14 bots left the share is 3000 /
    // 15 = 200.
    const int share = 3000 / (static_cast<int>(prize.ParticipantBots.size()) + 1);
    const int heldBefore = Coins() - Coins(true);
    EXPECT_EQ(heldBefore, heldBeforePrize + share) << "the night prize's share, held";
    ASSERT_TRUE(WinStreakEventHelper::ShouldShowWinAnimation());
    int flowDone = 0;
    auto win = std::make_shared<WinStreakEventScreenParameters>();
    win->openType = WinStreakEventScreenOpenType::Win;
    win->onComplete = [&] { ++flowDone; };
    ASSERT_EQ(WinStreakEventHelper::EventScreenType(), ScreenType::WinStreakEventScreenNight);
    ASSERT_TRUE(ScreenManager::ShowScreen(WinStreakEventHelper::EventScreenType(), win));
    Tick(3);
    ASSERT_TRUE(test::IsScreenOpen(ScreenType::WinStreakEventRewardScreenNight));
    EXPECT_FALSE(test::IsScreenOpen(ScreenType::WinStreakEventRewardScreen));
    EXPECT_EQ(TextOf<WinStreakEventRewardScreen>("AmountText"), std::to_string(share));
    EXPECT_EQ(
        TextOf<WinStreakEventRewardScreen>("WinnerText"),
        "You're sharing the Halfway Prize with " + std::to_string(prize.ParticipantBots.size() + 1) + " winners!");
    // Exactly one share leaves the held amount; whatever was held before the night prize has to
    // remain held.
    EXPECT_EQ(Coins() - Coins(true), heldBefore - share) << "the night share released";
    Tick(1.1);
    Press<WinStreakEventRewardScreen>("ClaimButton");
    EXPECT_EQ(flowDone, 1);

    // The night run won: nothing to start until the UTC day ends.
    for (int i = 0; i < 3; ++i) Win();
    ASSERT_EQ(WinStreakEventHelper::GetPersistedData().State, EventState::CompletedSecond);
    expectLook({true, false, dayLeft, false}, "the night run won");
    click();
    night = test::OpenScreen<WinStreakEventScreen>();
    ASSERT_TRUE(test::IsScreenOpen(ScreenType::WinStreakEventScreenNight));
    ASSERT_NE(night, nullptr);
    // The finished event uses the same track screen, but with the completed text in place of the
    // track and the clouds.
    EXPECT_TRUE(test::PartOf(*night, "Texts/Completed")->ActiveSelf());
    EXPECT_FALSE(test::PartOf(*night, "Track")->ActiveSelf());
    EXPECT_FALSE(test::PartOf(*night, "Clouds/Mid")->ActiveSelf());
    EXPECT_EQ(TextOf<WinStreakEventScreen>("Texts/Completed/Time"), dayLeft());
    Press<WinStreakEventScreen>("ExitButton");

    // Without the night stage the won runs are the won day run: the day
    // visual and the wait to the end of the window.
    Set(ConfigKey::WinStreakEventNightEnabled, "false");
    ASSERT_EQ(WinStreakEventHelper::GetPersistedData().State, EventState::CompletedFirst);
    expectLook({false, false, dayLeft, false}, "the day run won, no night stage");
    clickShowsTrack(ScreenType::WinStreakEventScreen);

    // A closed event: a new button hides itself.
    Set(ConfigKey::WinStreakEventDayEnabled, "false");
    // No time is ticked between creating the button and checking it, so it has to hide itself
    // while it is being created.
    engine::GameObject* closed = engine::Templates::Instantiate("Menu/WinStreakEventButton");
    ASSERT_NE(closed, nullptr);
    EXPECT_FALSE(closed->ActiveSelf());
    engine::GameObject::Destroy(closed);
}

TEST_F(WinStreakEventScreensTest, TheBannerRollsTheStageAndTheWarningShowsTheStage) {
    WinStreakEventHelper::StartEvent("");
    // The event is triggered here and not through Win because the handler answers by adding an
    // entry for its banner to these parameters.
    ParameterDictionary p{{"level_type", "Normal"}};
    GameEventHubHelper::TriggerEvent(GameEventType::LevelSuccess, p, std::nullopt, std::nullopt, false);
    ASSERT_TRUE(p.ContainsKey("banner_win_streak_event"));
    EXPECT_EQ(p.TryGet("banner_win_streak_event")->ToString(), R"([0,"WinStreakEventCompleteBanner"])");
    engine::GameObject* banner = engine::Templates::Instantiate("WinStreakEventCompleteBanner");
    ASSERT_NE(banner, nullptr);
    // Puts the counters at the values before the win; the roll to the new values then runs as time
    // passes.
    banner->GetComponent<WinStreakEventCompleteBanner>()->Prepare();
    // TextOf searches open screens, but the warning is a bare template instance, so its text is
    // looked up below a given root.
    auto text = [](engine::GameObject* root, const std::string& path) {
        return root->GetTransform()->Find(path)->GetGameObject()->GetComponent<engine::Text>()->GetText();
    };
    auto* stage = banner->GetTransform()->Find("StageCount")->GetGameObject()->GetComponent<WinStreakEventStageCount>();
    auto* riders = banner->GetTransform()
                       ->Find("ParticipantCount")
                       ->GetGameObject()
                       ->GetComponent<WinStreakEventParticipantCount>();
    const int left = static_cast<int>(WinStreakEventHelper::GetPersistedData().ParticipantBots.size()) + 1;
    const int dropped = static_cast<int>(WinStreakEventHelper::LastDroppedBots().size());
    // If nobody had dropped, the counts before and after would be equal and the roll could not be
    // told from standing still.
    ASSERT_GT(dropped, 0);
    EXPECT_EQ(stage->ShownNumber(), "0");
    EXPECT_EQ(riders->ShownNumber(), std::to_string(left + dropped)) << "the count before the drop";
    Tick(2.5);
    EXPECT_EQ(stage->ShownNumber(), "1");
    EXPECT_EQ(riders->ShownNumber(), std::to_string(left));
    engine::GameObject::Destroy(banner);
    int index = 0;
    std::string prefab;
    bool found = false;
    // Each call moves the index on and writes the next prefab's name until no warning is left. The
    // result is collected with an or, so later warnings do not overwrite a match.
    while (FailWarningHelper::FailWarningExists(index, prefab))
        found = found || prefab == "FailWarningPrefabs/FailWarningWinStreakEvent";
    ASSERT_TRUE(found);
    engine::GameObject* warning = engine::Templates::Instantiate("FailWarningPrefabs/FailWarningWinStreakEvent");
    ASSERT_NE(warning, nullptr);
    EXPECT_EQ(text(warning, "Stage"), "1");
    engine::GameObject::Destroy(warning);
}

// Both events end the run and show the lose screen; they differ in what follows. After a rejected
// offer the player stays in the current scene, after a quit the menu has to load.
TEST_F(WinStreakEventScreensTest, AQuitBurstsTheBalloonAndGoesToTheMenuARejectedOfferOnlyBurstsIt) {
    WinStreakEventHelper::StartEvent("");
    ParameterDictionary win{{"level_type", "Normal"}};
    GameEventHubHelper::TriggerEvent(GameEventType::LevelSuccess, win, std::nullopt, std::nullopt, false);
    // A rejected offer: the lose screen, then it closes by itself.
    ParameterDictionary rejected;
    GameEventHubHelper::TriggerEvent(GameEventType::EndGameOfferRejected, rejected, std::nullopt, std::nullopt, false);
    // The handler reports the loss back through the event's own parameters, at once; the lose
    // screen is looked for two frames later.
    EXPECT_EQ(rejected.TryGet(WinStreakEventHelper::FailedKey)->ToString(), "True");
    EXPECT_EQ(WinStreakEventHelper::GetPersistedData().State, EventState::NotParticipated);
    TickFrames(2);
    auto* screen = test::OpenScreen<WinStreakEventScreen>();
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(test::PartOf(*screen, "Texts/Failed")->ActiveSelf());
    EXPECT_FALSE(test::PartOf(*screen, "ExitButton")->ActiveSelf());
    EXPECT_TRUE(screen->GetComponent<engine::CanvasGroup>()->GetIgnoreParentGroups());
    // There is no exit button to press, so the lose animation must run out and close the screen on
    // its own.
    Tick(3);
    EXPECT_FALSE(screen->isScreenActive);
    EXPECT_FALSE(screen->GetComponent<engine::CanvasGroup>()->GetIgnoreParentGroups()) << "the lose animation's end";
    EXPECT_EQ(SceneHandler::GetCurrentScene(), SceneType::Menu);
    EXPECT_FALSE(SceneHandler::IsSceneLoadInProgress());

    // A quit: the lose screen, then the menu is loaded anew.
    WinStreakEventHelper::StartEvent("");
    ParameterDictionary quit;
    GameEventHubHelper::TriggerEvent(GameEventType::Quit, quit, std::nullopt, std::nullopt, false);
    EXPECT_EQ(quit.TryGet(WinStreakEventHelper::FailedKey)->ToString(), "True");
    TickFrames(2);
    ASSERT_TRUE(test::IsScreenOpen(ScreenType::WinStreakEventScreen));
    bool menuLoaded = false;
    // The test is already in the menu, so asking for the current scene would prove nothing; only a
    // load signal shows that the menu came up again. Subscribing before the frames run keeps the
    // signal from being missed, and the limit of 600 frames ends the wait if it does not come.
    auto loads = SceneHandler::OnSceneLoad().Subscribe([&](SceneType type) { menuLoaded |= type == SceneType::Menu; });
    for (int i = 0; i < 600 && !menuLoaded; ++i) TickFrames(1);
    EXPECT_TRUE(menuLoaded) << "the interstitial's answer loads the menu";
}

}  // namespace
}  // namespace quorlin
