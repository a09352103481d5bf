/*
 * Runs the settings popup and the rate-us prompt inside the real menu and checks what the player
 * sees, what is persisted, which analytics go out and what is logged. The fixture brings up saved
 * state, hooks, configuration and first scene in that order, then installs a small levels index.
 * Each test enters the menu through one helper that sets the level before loading, presses buttons
 * found by their path under the screen, and lets frames or seconds pass before it looks. Persisted
 * values, the log and the recorded events live through a whole test, so tests that loop over cases
 * reset or count them per pass.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/AudioPlayback.h"
#include "engine/AudioSource.h"
#include "engine/CanvasGroup.h"
#include "engine/GameObject.h"
#include "engine/PointerEventData.h"
#include "engine/Transform.h"
#include "game/Modules/Audio/AudioManager.h"
#include "game/Modules/StartupHookRunner.h"
#include "game/Modules/UI/NuboButton.h"
#include "game/Modules/UI/RateUs/RateUsManager.h"
#include "game/Modules/UI/RateUs/RateUsScreen.h"
#include "game/Modules/UI/ScreenManager.h"
#include "game/Modules/UI/Settings/SettingsScreen.h"
#include "game/Modules/Utility/Config/ConfigSystem.h"
#include "game/Modules/Utility/Initializer/Initializer.h"
#include "game/Modules/Utility/Level/LevelAddressableHelper.h"
#include "game/Modules/Utility/Level/LevelHelper.h"
#include "game/Modules/Utility/Level/LevelsInfoData.h"
#include "game/Modules/Utility/MenuFlow/MenuFlowManagerBase.h"
#include "game/Modules/Utility/Persistence/PersistenceManager.h"
#include "game/Modules/Utility/SceneHandler/SceneHandler.h"
#include "game/Modules/Utils/HapticManager.h"
#include "sdk/InAppReview/InAppReview.h"
#include "tests/support/AppFixture.h"
#include "tests/support/DailyRewardClaimed.h"
#include "tests/support/QuietFirstScene.h"
#include "tests/support/RecordingAnalyticsPlatform.h"
#include "tests/support/ScreenProbe.h"
#include "tests/support/TournamentLadder.h"

namespace quorlin {
namespace {

using Review = sdk::InAppReview;

// The menu as the program enters it, with the shipped configuration.
class MenuPopupTest : public test::AppFixture {
protected:
    // The order matters. The saved ladder and daily reward state must be there before the hooks
    // and the initializer run, and the configuration must be complete before the first scene
    // loads. A failed ASSERT here makes gtest skip the test body, so no test runs on a
    // half-started program.
    void SetUp() override {
        AppFixture::SetUp();
        test::LadderStartedBefore();
        test::DailyRewardClaimedToday();
        StartupHookRunner::RunBeforeFirstScene({test::kStartupRoadHook});
        Initializer::Initialize([] {});
        // Waits at most 30 frames and stops as soon as the configuration is ready. The ASSERT
        // after the loop tells a timeout from success.
        for (int i = 0; i < 30 && !Initializer::IsInitCompleted(InitializableType::Config); ++i) TickFrames(1);
        ASSERT_TRUE(Initializer::IsInitCompleted(InitializableType::Config));
        // Added before the first scene loads, so events sent from that load on can be recorded.
        analytics = test::AddRecordingPlatform();
        test::LoadQuietFirstScene();
        TickFrames(1);
        StartupHookRunner::RunAfterFirstScene();
        // A plain levels index for the saga path.
        nlohmann::json rows = nlohmann::json::array();
        // Builds 45 single-stage rows numbered from 1. The rating test goes up to level 127, so
        // levels above 45 have no row of their own here.
        for (int file = 1; file <= 45; ++file)
            rows.push_back({{"level_index", file},
                            {"stage_count", 1},
                            {"level_type", 0},
                            {"reward_data", {{{"Type", 0}, {"Amount", 10}}}}});
        std::string error;
        // On a parse failure the ASSERT prints the text in error. After the check the index is
        // moved into the helper and must not be used here again.
        auto index = LevelsInfoData::Parse(
            nlohmann::json{{"LoopStartLevel", 21}, {"LevelCount", 45}, {"LevelsInfo", rows}}.dump(), error);
        ASSERT_TRUE(index) << error;
        LevelAddressableHelper::SetLevelsInfo(std::move(index));
    }

    // Enters the menu at `level`; the flow starts 0.4 s after the load.
    void EnterMenu(int level) {
        // The level is set before the load, so the menu already finds it when it comes up.
        LevelHelper::SetLevelIndex(level);
        SceneHandler::LoadScene(SceneType::Menu, "test", false);
        // Ends as soon as the load is done, after 600 frames at the latest. The ASSERT below
        // returns from this helper only, so the calling test goes on after recording the failure.
        for (int i = 0; i < 600 && SceneHandler::IsSceneLoadInProgress(); ++i) TickFrames(1);
        ASSERT_EQ(SceneHandler::GetCurrentScene(), SceneType::Menu);
        // Leaves 0.2 s beyond the flow's 0.4 s delay, so its first step has been taken when the
        // caller looks.
        Tick(0.6);
    }

    static bool IsOpen(ScreenType type) { return test::IsScreenOpen(type); }
    // Gives null when no such screen is open, and callers rely on that: they assert on it or use
    // it as a condition.
    template <class T>
    static T* Open() {
        return test::OpenScreen<T>();
    }
    static engine::GameObject* Part(const engine::Component& owner, const std::string& path) {
        return test::PartOf(owner, path);
    }
    // A tap on the button as the event system delivers it; a frame passes.
    void Press(engine::GameObject* object) {
        // The frame after the press lets the handler's effects settle, so callers can check right
        // after it. It also adds one frame to any timing between presses.
        test::PressButton(object);
        TickFrames(1);
    }
    void Press(const engine::Component& owner, const std::string& path) { Press(Part(owner, path)); }

    // The source travels in the parameters and decides whether the popup may offer the way home.
    SettingsScreen* OpenSettings(SettingsScreenOpenSource source) {
        ScreenManager::ShowScreen(ScreenType::SettingsScreen, std::make_shared<SettingsScreenParameters>(source));
        TickFrames(1);  // the popup's parts are bound when it starts
        return Open<SettingsScreen>();
    }

    // Set in SetUp and not cleared by the tests, so event counts add up over a whole test.
    std::shared_ptr<test::RecordingAnalyticsPlatform> analytics;
};

TEST_F(MenuPopupTest, TheMenuButtonOpensSettingsWhoseSwitchesStoreAndShowTheirState) {
    EnterMenu(5);
    // Input must be free before the button is pressed; otherwise a popup that stays closed could
    // be blamed on the wrong part.
    ASSERT_FALSE(MenuFlowManagerBase::IsInputBlocked());
    engine::GameObject* menuButton = engine::GameObject::Find("SettingsButton");
    Press(menuButton);
    SettingsScreen* settings = Open<SettingsScreen>();
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(settings->Source(), SettingsScreenOpenSource::Menu);
    // Opened from the menu there is nowhere to go home to, so this part is hidden even at level 5.
    EXPECT_FALSE(Part(*settings, "Popup/HomeButtonParent")->ActiveSelf());
    // From level 5 on lives are counted: the popup tells that leaving costs one.
    EXPECT_TRUE(Part(*settings, "Popup/HeartContainer")->ActiveSelf());

    // The items in switched follow the button's state, while those in kept must stay true through
    // both presses.
    struct Case {
        const char* button;
        std::vector<const PersistedItem<bool>*> switched;
        std::vector<const PersistedItem<bool>*> kept;
    };
    // The sound button drives sound and music together; the vibration button drives haptics alone.
    const Case cases[] = {
        {"Popup/SoundButton",
         {&AudioManager::PersistedTypes::SoundOn, &AudioManager::PersistedTypes::MusicOn},
         {&HapticManager::PersistedTypes::HapticsEnabled}},
        {"Popup/VibrationButton",
         {&HapticManager::PersistedTypes::HapticsEnabled},
         {&AudioManager::PersistedTypes::SoundOn, &AudioManager::PersistedTypes::MusicOn}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        // The switches start on, so the first press gives false and the second gives true. Each
        // case thus ends where it began, which the kept checks of the next case depend on.
        for (bool expected : {false, true}) {
            Press(*settings, c.button);
            for (const auto* item : c.switched) EXPECT_EQ(PersistenceManager::Get(*item), expected) << item->Key;
            for (const auto* item : c.kept) EXPECT_TRUE(PersistenceManager::Get(*item)) << item->Key;
            // The On and Off pictures must be opposites after each press, so exactly one of them
            // is visible.
            EXPECT_EQ(Part(*settings, std::string(c.button) + "/On")->ActiveSelf(), expected);
            EXPECT_EQ(Part(*settings, std::string(c.button) + "/Off")->ActiveSelf(), !expected);
        }
    }
    // Sound off silences what plays: the menu's music stops at once.
    auto playingMusic = [] {
        // Counts only music sources of the Saga lifetime; other music is left out.
        int n = 0;
        for (auto* source :
             AudioManager::Sources(AudioManager::AudioPlayType::Music, AudioManager::AudioLifetime::Saga))
            n += source->IsPlaying() ? 1 : 0;
        return n;
    };
    // Without this check the zero below would also pass if no music had ever started.
    EXPECT_GT(playingMusic(), 0);
    // The third press on this button. The loop left sound on, so this one turns it off, and only
    // the single frame inside Press goes by before the count.
    Press(*settings, "Popup/SoundButton");
    EXPECT_EQ(playingMusic(), 0);

    Press(*settings, "Popup/ExitButton");
    // The pointer is read after closing, so this relies on the screen object outliving its own
    // closing.
    EXPECT_FALSE(settings->isScreenActive);
}

TEST_F(MenuPopupTest, TheHomeButtonShowsOnlyInALevelFromTheSagaStartLevel) {
    EnterMenu(5);
    struct Case {
        SettingsScreenOpenSource source;
        int level;
        bool home;
    };
    const int saga = ConfigSystem::GetInt(ConfigKey::SagaStartLevel);
    // Pins the configured start level. The two gameplay rows around it then stand for levels 2 and
    // 3, the last without the button and the first with it.
    ASSERT_EQ(saga, 3);
    // Both conditions must hold. Menu at level 5 is past the start level yet shows no button, and
    // Gameplay at level 2 has the right source but is one level short.
    const Case cases[] = {
        {SettingsScreenOpenSource::Menu, 5, false},       {SettingsScreenOpenSource::Menu, 1, false},
        {SettingsScreenOpenSource::Gameplay, 1, false},   {SettingsScreenOpenSource::Gameplay, saga - 1, false},
        {SettingsScreenOpenSource::Gameplay, saga, true}, {SettingsScreenOpenSource::Gameplay, 40, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        // The level changes without a new load, so the popup has to read it at each opening.
        LevelHelper::SetLevelIndex(c.level);
        SettingsScreen* settings = OpenSettings(c.source);
        ASSERT_NE(settings, nullptr);
        EXPECT_EQ(Part(*settings, "Popup/HomeButtonParent")->ActiveSelf(), c.home);
        // Closed before the next pass, so that pass opens the popup anew with its own source.
        settings->HideScreen();
    }
}

TEST_F(MenuPopupTest, ThreeQuickTapsOnInfoShowTheSupportTextAndThreeMoreHideIt) {
    EnterMenu(5);
    SettingsScreen* settings = OpenSettings(SettingsScreenOpenSource::Menu);
    ASSERT_NE(settings, nullptr);
    engine::GameObject* info = Part(*settings, "Popup/InfoText");
    // The gap between two taps is apart plus the one frame in Press, so 0.1 stays well below the
    // 0.3 s limit.
    auto taps = [&](int n, double apart) {
        for (int i = 0; i < n; ++i) {
            Press(*settings, "Popup/InfoButton");
            Tick(apart);
        }
    };
    taps(3, 0.1);
    EXPECT_TRUE(info->ActiveSelf());
    // Hiding takes three full taps again, so the count must have gone back to zero when the text
    // appeared.
    taps(3, 0.1);
    EXPECT_FALSE(info->ActiveSelf());
    // A pause longer than 0.3 s starts the count again.
    taps(2, 0.1);
    // About 0.5 s now lies between the second and third tap. Had the count survived, the next tap
    // would be number three and the text would be open at the check below.
    Tick(0.4);
    taps(2, 0.1);
    EXPECT_FALSE(info->ActiveSelf());
    // The third tap since the pause completes the count, which shows that the two before it were
    // counted as one and two.
    taps(1, 0.1);
    EXPECT_TRUE(info->ActiveSelf());
}

TEST_F(MenuPopupTest, RateUsIsAskedAtLevelSevenAndEveryThirtyLevelsUntilRated) {
    struct Case {
        int level;
        bool rated;
        bool asked;
    };
    // The due levels are 7 + 30 * n: 7, 37 and 67. Levels 6, 8 and 36 are neighbours that must
    // stay quiet, and the last row repeats level 37 for a player who has rated.
    const Case cases[] = {{1, false, false},  {6, false, false}, {7, false, true},  {8, false, false},
                          {36, false, false}, {37, false, true}, {67, false, true}, {37, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        // Written before the menu is entered, because the flow decides about the prompt on the way
        // in.
        PersistenceManager::Set(RateUsManager::PersistedTypes::IsRated, c.rated);
        EnterMenu(c.level);
        EXPECT_EQ(IsOpen(ScreenType::RateUsScreen), c.asked);
        // The flow waits for the prompt before the player gets the menu.
        EXPECT_EQ(MenuFlowManagerBase::IsInputBlocked(), c.asked);
        // In the rows without a prompt this is null and the press is skipped.
        if (auto* prompt = Open<RateUsScreen>()) Press(*prompt, "Popup/CancelButton");
        Tick(0.5);  // the saga path's step, then input comes back
        EXPECT_FALSE(MenuFlowManagerBase::IsInputBlocked());
    }
}

TEST_F(MenuPopupTest, FewStarsThankTheFlowOnAndManyGoToTheStoreReview) {
    struct Case {
        int star;  // 1..5
        Review::ReviewErrorCode requestError, launchError;
        bool review;  // the store's overlay opens
        bool rated;   // the review information arrived
        const char* logged;
    };
    // The rated flag follows the request, not the launch. With 5 stars and a failed request it
    // stays false, so the player can be asked again; with a good request and a failed launch it is
    // true although no overlay opened. With 3 stars or fewer it stays false as well.
    const Case cases[] = {
        {3, Review::ReviewErrorCode::NoError, Review::ReviewErrorCode::NoError, false, false, nullptr},
        {1, Review::ReviewErrorCode::NoError, Review::ReviewErrorCode::NoError, false, false, nullptr},
        {4, Review::ReviewErrorCode::NoError, Review::ReviewErrorCode::NoError, true, true, nullptr},
        {5, Review::ReviewErrorCode::PlayStoreNotFound, Review::ReviewErrorCode::NoError, false, false,
         "PlayStoreNotFound"},
        {5, Review::ReviewErrorCode::NoError, Review::ReviewErrorCode::ErrorLaunchingFlow, false, true,
         "ErrorLaunchingFlow"},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.star);
        // Both errors are set on each pass, since a value from the row before would otherwise
        // still apply.
        Review::SetRequestError(c.requestError);
        Review::SetLaunchError(c.launchError);
        PersistenceManager::Set(RateUsManager::PersistedTypes::IsRated, false);
        // Cleared so that an error found at the end belongs to this case.
        Logs().Clear();
        // Each case at the next level the prompt is due.
        EnterMenu(7 + 30 * static_cast<int>(i));
        RateUsScreen* prompt = Open<RateUsScreen>();
        ASSERT_NE(prompt, nullptr);
        Press(*prompt, "Popup/Stars/Star" + std::to_string(c.star));
        // All stars lock at the first one: another press changes nothing.
        Press(*prompt, "Popup/Stars/Star1");
        // One event per case: after the third case there are 3, although six star presses were
        // made. A second event from the locked stars would break the count.
        ASSERT_EQ(analytics->Named("store_review").size(), i + 1);
        EXPECT_EQ(analytics->Named("store_review")[i].parameters.TryGet("star")->ToString(), std::to_string(c.star));
        // Lit stars run from the first to the pressed one: for 3 the alphas are 1, 1, 1, 0, 0. The
        // later press on the first star must not shorten that row.
        for (int j = 1; j <= 5; ++j)
            EXPECT_FLOAT_EQ(
                Part(*prompt, "Popup/Stars/Star" + std::to_string(j))->GetComponent<engine::CanvasGroup>()->GetAlpha(),
                j <= c.star ? 1.0f : 0.0f);
        Tick(1.1);
        // Three is the highest rating that gets the thanks; four is the lowest that goes to the
        // store.
        if (c.star <= 3) {
            EXPECT_TRUE(Part(*prompt, "Popup/ThankYouText")->ActiveSelf());
            EXPECT_FALSE(Part(*prompt, "Popup/Stars")->ActiveSelf());
            EXPECT_TRUE(MenuFlowManagerBase::IsInputBlocked());
            Tick(1.6);  // it closes by itself
        }
        // By now the prompt is closed in all five cases, whether it thanked, opened the review or
        // met a store error.
        EXPECT_FALSE(prompt->isScreenActive);
        EXPECT_EQ(Review::IsOverlayShown(), c.review);
        if (c.review) {
            EXPECT_TRUE(MenuFlowManagerBase::IsInputBlocked()) << "the flow waits for the review";
            EXPECT_TRUE(Review::CloseOverlay());
        }
        // Gives the flow time for its remaining step, after which input must be free on each
        // route.
        Tick(0.5);
        EXPECT_FALSE(MenuFlowManagerBase::IsInputBlocked());
        EXPECT_EQ(PersistenceManager::Get(RateUsManager::PersistedTypes::IsRated), c.rated);
        if (c.logged) {
            EXPECT_TRUE(Logs().Contains(c.logged, engine::LogLevel::Error)) << c.logged;
        }
    }
}

TEST_F(MenuPopupTest, MusicSwitchedOnBeforeTheFirstMenuPlaysTheRunLongThemeOnce) {
    // The first levels are played before any menu, with music off.
    AudioManager::SetIsMusicOn(false);
    AudioManager::SetIsMusicOn(true);
    // Empties the play record but leaves the sources alone, so the count read at the end covers
    // only plays from here on.
    engine::AudioPlayback::Clear();
    EnterMenu(5);
    const AudioManager::AudioItem* session = nullptr;
    // If several items matched, the last one would be taken.
    for (const auto& item : AudioManager::Items())
        if (item.IsMusic() && item.Lifetime == AudioManager::AudioLifetime::Session) session = &item;
    ASSERT_NE(session, nullptr);
    // Counts only sources that play this very clip, so other session music would not hide a
    // missing theme.
    int playing = 0;
    for (auto* source : AudioManager::Sources(AudioManager::AudioPlayType::Music, AudioManager::AudioLifetime::Session))
        playing += source->IsPlaying() && source->GetClip() == session->AudioClip ? 1 : 0;
    // One source playing now, together with zero recorded plays since the clear, means the theme
    // began earlier and simply went on.
    EXPECT_EQ(playing, 1);
    EXPECT_EQ(engine::AudioPlayback::PlayCount(session->AudioClip), 0u) << "started before the menu, not again";
}

}  // namespace
}  // namespace quorlin
