#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "engine/Application.h"
#include "engine/Clock.h"
#include "engine/Device.h"
#include "engine/GameObject.h"
#include "engine/MainThreadDispatcher.h"
#include "engine/PlayerPrefs.h"
#include "engine/Transform.h"
#include "game/Modules/StartupHookRunner.h"
#include "game/Modules/UI/ConnectionProblemsScreenInitial.h"
#include "game/Modules/UI/NuboButton.h"
#include "game/Modules/UI/ScreenManager.h"
#include "game/Modules/Utility/Consent/ConsentHelper.h"
#include "game/Modules/Utility/Consent/ConsentScreen.h"
#include "game/Modules/Utility/Consent/DoNotSellScreen.h"
#include "game/Modules/Utility/Consent/PrivacySettingsScreen.h"
#include "game/Modules/Utility/Initializer/Initializer.h"
#include "game/Modules/Utility/SDKKeys/SDKKeyManager.h"
#include "game/Modules/Utility/SceneHandler/SceneHandler.h"
#include "game/Modules/Utility/Splash/LoadingSceneController.h"
#include "game/Modules/Utility/Splash/SplashController.h"
#include "sdk/AdMediation/AdMediationSdk.h"
#include "sdk/Consent/ConsentSdk.h"
#include "tests/support/BackendFixture.h"
#include "tests/support/RealTime.h"
#include "tests/support/RecordingAnalyticsPlatform.h"

namespace quorlin {
namespace {
using namespace std::chrono_literals;

// The program started as the host starts it, against the backend stand-in.
class SplashRoadTest : public test::BackendFixture {
protected:
    void SetUp() override {
        BackendFixture::SetUp();
        // Added before any start-up hook runs, so that events of the earliest steps are recorded.
        // A test that restarts the program has to add a new one.
        analytics = test::AddRecordingPlatform();
    }

    // As the host starts it: the hooks after the first scene run once that
    // scene has loaded.
    void StartProgram(std::initializer_list<std::string_view> skipped = {}) {
        // The names given here are hooks to leave out. They must be known before this call, since
        // the country lookup already starts in these hooks.
        StartupHookRunner::RunBeforeFirstScene(skipped);
        SceneHandler::LoadScene(SceneType::Initial, "Host", false);
        ASSERT_TRUE(test::TickUntil([] {
            return SceneHandler::GetCurrentScene() == SceneType::Initial && !SceneHandler::IsSceneLoadInProgress();
        }));
        StartupHookRunner::RunAfterFirstScene();
    }

    // The current scene changes as soon as a switch begins, so the scene alone would be true too
    // early. The second condition waits until the new scene is loaded and the switch has ended.
    static bool Reached(SceneType scene, std::chrono::milliseconds limit = 15s) {
        return test::TickUntil(
            [scene] { return SceneHandler::GetCurrentScene() == scene && !SceneHandler::IsSceneLoadInProgress(); },
            limit);
    }

    // Screen objects can exist while closed, so finding one is not enough and the active flag
    // decides. Null means that no screen of this type is open; the pointer is borrowed from the
    // scene.
    template <class Screen>
    static Screen* OpenScreen() {
        for (Screen* screen : engine::GameObject::FindObjectsOfType<Screen>())
            if (screen->isScreenActive) return screen;
        return nullptr;
    }

    static bool RetryPopupShown(std::chrono::milliseconds limit = 10s) {
        return test::TickUntil([] { return OpenScreen<ConnectionProblemsScreenInitial>() != nullptr; }, limit);
    }

    // Calls the click handler directly, without pointer positions or layout. A null screen fails
    // the test here instead of crashing, so callers can pass the result of OpenScreen() unchecked.
    // The assertions leave just this helper.
    static void Press(const engine::Component* screen, const char* path) {
        ASSERT_NE(screen, nullptr);
        engine::Transform* child = screen->GetTransform()->Find(path);
        ASSERT_NE(child, nullptr) << path;
        auto* button = child->GetComponent<NuboButton>();
        ASSERT_NE(button, nullptr) << path;
        button->OnPointerClick(engine::PointerEventData{});
    }

    std::shared_ptr<test::RecordingAnalyticsPlatform> analytics;
};

TEST_F(SplashRoadTest, ANewPlayerGoesFromTheLookupStraightIntoTheGameScene) {
    StartProgram();
    ASSERT_TRUE(Reached(SceneType::Game));
    EXPECT_EQ(SceneHandler::GetPreviousScene(), SceneType::Initial);
    EXPECT_FALSE(SplashController::WaitForConsent());
    EXPECT_EQ(analytics->Named("country_code_received").size(), 1u);
    EXPECT_EQ(analytics->Named("nubo_new_install").size(), 1u);
    EXPECT_EQ(analytics->Named("nubo_app_launch").size(), 1u);
    EXPECT_EQ(analytics->Named("device_info").size(), 1u);
    ASSERT_NE(analytics->Last("att"), nullptr);
    EXPECT_EQ(analytics->Last("att")->customParameters.TryGet("status")->ToString(), "NotDetermined");
    EXPECT_EQ(engine::Device::TargetFrameRate(), 60);
    // The backend asks for the consent SDK (DE), whose rule set needs no
    // banner where the stand-in places the player.
    EXPECT_EQ(sdk::ConsentSdk::InitializeCount(), 1);
    // Both values are optionals. One that was not set would equal neither true nor false, so these
    // lines also prove that the SDK was told.
    EXPECT_EQ(sdk::AdMediationSdk::DoNotSell(), false);
    EXPECT_EQ(sdk::AdMediationSdk::HasUserConsent(), true);
    // Without a trailing space this text matches both forms of the message that the failure tests
    // look for.
    EXPECT_FALSE(Logs().Contains("No internet connection", engine::LogLevel::Error));
}

TEST_F(SplashRoadTest, APlayerAtOrAboveTheSagaStartGoesToTheMenu) {
    // SagaStartLevel is 3 in the built-in configuration.
    for (int level : {3, 7}) {
        SCOPED_TRACE(level);
        Restart();
        WriteSettings();
        analytics = test::AddRecordingPlatform();
        // Written after the restart and before the start, because the road reads the level to
        // choose its target scene. Level 3 is the boundary itself and must already lead to the
        // menu; 7 lies beyond it.
        engine::PlayerPrefs::SetInt("MainLevelIndex", level);
        StartProgram();
        ASSERT_TRUE(Reached(SceneType::Menu));
        EXPECT_TRUE(analytics->Named("nubo_new_install").empty()) << "not a first start at level 1";
    }
}

TEST_F(SplashRoadTest, WithoutAClientCertificateTheServerRefusesAndTheRetryPopupOpens) {
    const test::CertificateSet& other = test::ForeignCertificates();
    // First no certificate at all, then a valid pair of file and password from a set the server
    // does not know. Both must end like a lost connection.
    for (const nlohmann::json& settings :
         {nlohmann::json{{"client_cert", nullptr}, {"client_cert_password", nullptr}},
          nlohmann::json{{"client_cert", other.ClientP12.string()}, {"client_cert_password", other.Password}}}) {
        SCOPED_TRACE(settings.dump());
        Restart();
        WriteSettings(settings);
        StartProgram();
        ASSERT_TRUE(RetryPopupShown());
        EXPECT_TRUE(Logs().Contains("No internet connection ", engine::LogLevel::Error));
        EXPECT_EQ(SceneHandler::GetCurrentScene(), SceneType::Initial);
        EXPECT_TRUE(SplashController::WaitForConsent());
        // A failed lookup stops the road before the loading screen is created. Without
        // reachability the loading screen exists and the popup opens on top of it.
        EXPECT_EQ(engine::GameObject::FindObjectOfType<LoadingSceneController>(), nullptr);
    }
}

TEST_F(SplashRoadTest, ASlowServerTimesOutIntoThePopup) {
    // The connection itself succeeds; it is the answer, 3 s late against a limit of 300 ms, that
    // runs into the timeout. The settings have to be written before the start.
    WriteSettings({{"connect_timeout_ms", 1000}, {"request_timeout_ms", 300}});
    backend.Server().SetDelay(3s);
    StartProgram();
    ASSERT_TRUE(RetryPopupShown(5s));
    EXPECT_TRUE(SplashController::WaitForConsent());
}

TEST_F(SplashRoadTest, AServerDownThenUpLetsTheRoadGoOnAfterARetryPress) {
    backend.Server().Stop();
    StartProgram();
    ASSERT_TRUE(RetryPopupShown());
    // Still down: the press asks again and the popup comes back.
    Press(OpenScreen<ConnectionProblemsScreenInitial>(), "ContinueButton");
    // The press closes the popup at once. The next wait therefore sees a popup opened by a new
    // failure and not the old one.
    EXPECT_EQ(OpenScreen<ConnectionProblemsScreenInitial>(), nullptr);
    ASSERT_TRUE(RetryPopupShown());

    ASSERT_TRUE(backend.Server().Start());
    Press(OpenScreen<ConnectionProblemsScreenInitial>(), "ContinueButton");
    ASSERT_TRUE(Reached(SceneType::Game));
    // Three lookups were made but just one was answered, and one launch is counted: failed tries
    // leave no events behind.
    EXPECT_EQ(analytics->Named("country_code_received").size(), 1u);
    EXPECT_EQ(analytics->Named("nubo_app_launch").size(), 1u);
}

TEST_F(SplashRoadTest, NoReachabilityHoldsTheLoadingScreenAndARetryNeitherRelaunchesNorResubscribes) {
    // The server stays up here, so the lookup passes and it is the loading screen that finds the
    // device offline.
    engine::Device::SetInternetReachability(engine::NetworkReachability::NotReachable);
    StartProgram();
    ASSERT_TRUE(RetryPopupShown());
    EXPECT_TRUE(Logs().Contains("No internet connection", engine::LogLevel::Error));
    auto* controller = engine::GameObject::FindObjectOfType<LoadingSceneController>();
    ASSERT_NE(controller, nullptr);

    Press(OpenScreen<ConnectionProblemsScreenInitial>(), "ContinueButton");
    ASSERT_TRUE(RetryPopupShown());
    engine::Device::SetInternetReachability(engine::NetworkReachability::ReachableViaCarrierDataNetwork);
    Press(OpenScreen<ConnectionProblemsScreenInitial>(), "ContinueButton");
    ASSERT_TRUE(Reached(SceneType::Game));
    EXPECT_EQ(analytics->Named("nubo_app_launch").size(), 1u);

    // One set of focus subscriptions: a long pause starts one session.
    engine::Application::SetPaused(true);
    // Two pauses on either side of the session limit: 301 s starts a new session, 10 s resumes the
    // old one. The retries above must not have subscribed again, or the long pause would count
    // more than one session.
    Tick(301, 1);
    engine::Application::SetPaused(false);
    EXPECT_EQ(analytics->Named("nubo_session_start").size(), 1u);
    EXPECT_TRUE(Logs().Contains("New session started after 301 seconds"));
    engine::Application::SetPaused(true);
    Tick(10, 1);
    engine::Application::SetPaused(false);
    EXPECT_EQ(analytics->Named("nubo_session_start").size(), 1u);
    EXPECT_TRUE(Logs().Contains("Session resumed after 10 seconds"));
}

TEST_F(SplashRoadTest, ThePasswordNeverReachesTheLogOfAFullStart) {
    const std::string password = test::TestCertificates().Password;
    // An empty text is found at position 0 of any log, so an empty password would fail the search
    // below for the wrong reason.
    ASSERT_FALSE(password.empty());
    StartProgram();
    ASSERT_TRUE(Reached(SceneType::Game));
    EXPECT_EQ(Logs().AllText().find(password), std::string::npos);
}

TEST_F(SplashRoadTest, TheBannerWaitsForTheAnswerWhichKeepsAStoredDoNotSellChoice) {
    sdk::ConsentSdk::SetLocation("DE");
    engine::PlayerPrefs::SetInt("IsApplovinDoNotSell", 1);  // the player chose do-not-sell earlier
    StartProgram();
    ASSERT_TRUE(test::TickUntil([] { return sdk::ConsentSdk::IsFirstLayerShown(); }));
    // Frames go on for a while after the banner is up, to show that the road really stands still
    // until the answer.
    test::TickFor(100ms);
    EXPECT_TRUE(SplashController::WaitForConsent());
    // The stored choice is handed to the ad SDK before the banner is answered, while consent stays
    // unset: false would mean that the player had refused.
    EXPECT_EQ(sdk::AdMediationSdk::DoNotSell(), true);
    EXPECT_FALSE(sdk::AdMediationSdk::HasUserConsent().has_value()) << "no consent before the answer";

    sdk::ConsentSdk::UserResponse response;
    response.consents = {{"Ads Partner", true}, {"Analytics", false}};
    response.userInteraction = sdk::ConsentSdk::UserInteraction::Granular;
    response.controllerId = "ctrl-1";
    ASSERT_TRUE(sdk::ConsentSdk::AnswerFirstLayer(response));
    ASSERT_TRUE(Reached(SceneType::Game));

    // The answer decides about consent but leaves the stored choice alone, so nothing is written
    // and no choice event is sent.
    EXPECT_EQ(sdk::AdMediationSdk::DoNotSell(), true);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("IsApplovinDoNotSell"), 1);
    EXPECT_TRUE(analytics->Named("set_do_not_sell").empty());
    // Consent needs a yes for every service in the answer. One accepted and one refused give
    // false, not unset.
    EXPECT_EQ(sdk::AdMediationSdk::HasUserConsent(), false) << "one service was refused";
    const auto* event = analytics->Last("usercentrics");
    ASSERT_NE(event, nullptr);
    EXPECT_EQ(event->customParameters.TryGet("user_interaction")->ToString(), "Granular");
    EXPECT_EQ(event->customParameters.TryGet("controller_id")->ToString(), "ctrl-1");
    EXPECT_EQ(event->customParameters.TryGet("consents")->ToString(), R"({"Ads Partner":"True","Analytics":"False"})");
    EXPECT_TRUE(Logs().Contains("[USERCENTRICS] Service: Analytics Status: False"));
}

TEST_F(SplashRoadTest, ABannerAnswerWithoutAStoredChoiceStoresSell) {
    sdk::ConsentSdk::SetLocation("FR");
    sdk::ConsentSdk::UserResponse all;
    all.consents = {{"Ads Partner", true}};
    all.userInteraction = sdk::ConsentSdk::UserInteraction::AcceptAll;
    sdk::ConsentSdk::SetAutomaticAnswer(all);
    StartProgram();
    ASSERT_TRUE(Reached(SceneType::Game));
    EXPECT_EQ(sdk::AdMediationSdk::DoNotSell(), false);
    EXPECT_EQ(sdk::AdMediationSdk::HasUserConsent(), true);
    // With no stored choice the answer writes one: sell, reported once with status False. A choice
    // stored earlier suppresses both the write and the event.
    ASSERT_EQ(analytics->Named("set_do_not_sell").size(), 1u);
    EXPECT_EQ(analytics->Last("set_do_not_sell")->customParameters.TryGet("status")->ToString(), "False");
    EXPECT_TRUE(engine::PlayerPrefs::HasKey("IsApplovinDoNotSell"));
}

TEST_F(SplashRoadTest, AConsentSdkThatFailsToStartLetsTheRoadGoOn) {
    sdk::ConsentSdk::SetLocation("DE");
    sdk::ConsentSdk::SetInitializationError("no rule set");
    StartProgram();
    ASSERT_TRUE(Reached(SceneType::Game));
    EXPECT_TRUE(Logs().Contains("[USERCENTRICS] Error on AutoInitialize no rule set", engine::LogLevel::Error));
    EXPECT_FALSE(sdk::ConsentSdk::IsFirstLayerShown());
    // Nobody was asked, so consent stays unset. The road goes on without making up a yes or a no.
    EXPECT_FALSE(sdk::AdMediationSdk::HasUserConsent().has_value());
}

TEST_F(SplashRoadTest, TheBuiltInConsentScreenIsAcceptedOnce) {
    backend.Server().SetLocation({{"country", "Brazil"}, {"country_code", "BR"}});
    StartProgram();
    ASSERT_TRUE(test::TickUntil([] { return OpenScreen<ConsentScreen>() != nullptr; }));
    test::TickFor(100ms);
    EXPECT_TRUE(SplashController::WaitForConsent());
    // For this country the backend does not ask for the consent SDK, so the SDK is not even
    // initialized and the game shows its own screen.
    EXPECT_EQ(sdk::ConsentSdk::InitializeCount(), 0);
    EXPECT_FALSE(sdk::AdMediationSdk::HasUserConsent().has_value());

    Press(OpenScreen<ConsentScreen>(), "AcceptButton");
    EXPECT_EQ(OpenScreen<ConsentScreen>(), nullptr);
    ASSERT_TRUE(Reached(SceneType::Game));
    EXPECT_EQ(analytics->Named("consent_accepted").size(), 1u);
    EXPECT_EQ(sdk::AdMediationSdk::HasUserConsent(), true);

    // A second start of the same install. Stored preferences survive the restart, so the accepted
    // consent lets the road pass without a screen, and the install is not counted again.
    Restart();
    WriteSettings();
    backend.Server().SetLocation({{"country", "Brazil"}, {"country_code", "BR"}});
    analytics = test::AddRecordingPlatform();
    StartProgram();
    ASSERT_TRUE(Reached(SceneType::Game));
    EXPECT_TRUE(analytics->Named("consent_accepted").empty());
    EXPECT_TRUE(analytics->Named("nubo_new_install").empty());
}

TEST_F(SplashRoadTest, ALookupAnsweredBeforeTheFirstSceneHasLoadedStillAsksForConsent) {
    // The lookup starts before the first scene loads; on a fast network its
    // answer is handed over in the very frame that loads the scene, while a
    // screen opened then would belong to no scene. The consent screen must
    // still be shown, and nothing may count as accepted before the press.
    backend.Server().SetLocation({{"country", "Brazil"}, {"country_code", "BR"}});
    StartupHookRunner::RunBeforeFirstScene();
    SceneHandler::LoadScene(SceneType::Initial, "Host", false);
    const auto deadline = std::chrono::steady_clock::now() + test::ScaledWallTime(10s);
    // No frame may run in this loop. The answer has to lie in the dispatcher's queue before the
    // scene loads, and a frame would both hand it over and load the scene. That is why it sleeps
    // in real time instead of using TickUntil().
    while (engine::MainThreadDispatcher::PendingCount() == 0 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(1ms);
    ASSERT_GT(engine::MainThreadDispatcher::PendingCount(), 0u) << "the lookup did not answer";
    // Proves the setting of the test: the answer is there and the scene is not yet loaded, so the
    // next frames handle both together.
    ASSERT_TRUE(SceneHandler::IsSceneLoadInProgress());
    ASSERT_TRUE(test::TickUntil([] { return !SceneHandler::IsSceneLoadInProgress(); }));
    StartupHookRunner::RunAfterFirstScene();

    ASSERT_TRUE(test::TickUntil([] { return OpenScreen<ConsentScreen>() != nullptr; }));
    EXPECT_TRUE(SplashController::WaitForConsent());
    EXPECT_TRUE(analytics->Named("consent_accepted").empty());
    // Neither the event nor the stored flag may exist yet. A flag written too early would skip the
    // question on the next start as well.
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("IsConsentShowed"));
    Press(OpenScreen<ConsentScreen>(), "AcceptButton");
    ASSERT_TRUE(Reached(SceneType::Game));
    EXPECT_EQ(analytics->Named("consent_accepted").size(), 1u);
}

// A holding start-up item that completes when the test says so.
class HeldItem : public IInitializable {
public:
    // Keeps the callback without calling it. The item counts as started but not as completed,
    // which is what holds the loading screen.
    void Initialize(std::function<void(InitializableType)> callback) override { _done = std::move(callback); }
    void Complete() {
        // Works on a local copy moved out of the member, and does nothing when Initialize() has
        // not been called yet. The type passed must be the one the item was registered under.
        if (auto done = std::move(_done)) done(InitializableType::ForceUpdate);
    }

private:
    std::function<void(InitializableType)> _done;
};

TEST_F(SplashRoadTest, TheSliderWaitsForTheLogoThenFollowsAndFillsWhenTheGraphCompletes) {
    auto held = std::make_shared<HeldItem>();
    // Added before the start, so the item is in the graph when that begins to run. It depends on
    // nothing and is therefore started without waiting for another holder.
    Initializer::AddToInitializables(InitializableItem(InitializableType::ForceUpdate, InitializableType::None, held,
                                                       InitializationMode::HoldLoadingScreen));
    // The held item stands in for the forced-update check; the remote
    // configuration is left out, so that no holder waits for its fetch over
    // the network while the manual clock runs.
    StartProgram({"ForceUpdateInitializer.AddToInitializer", "FirebaseRemoteConfigInitializer.AddSelf",
                  "RemoteConfigHelper.InitBeforeLoad", "ABHelper.InitBeforeLoad"});
    LoadingSceneController* controller = nullptr;
    ASSERT_TRUE(test::TickUntil(
        [&] { return (controller = engine::GameObject::FindObjectOfType<LoadingSceneController>()) != nullptr; }));
    // Game time from the first frame in which the loading screen is found; the frame counts below
    // start from here.
    const double started = engine::Clock::Time();
    const engine::GameObject* logo = controller->GetTransform()->Find("LogoOverlay")->GetGameObject();
    EXPECT_TRUE(logo->ActiveInHierarchy());
    TickFrames(60);  // one second into the logo: progress has come in, the slider has not moved
    EXPECT_FALSE(controller->IsSplashEnded());
    EXPECT_EQ(controller->GetProgress(), 0.0f);

    // Together with the 60 frames before, this makes 122, two frames past the two seconds of the
    // logo.
    TickFrames(60 + 2);
    EXPECT_TRUE(controller->IsSplashEnded());
    EXPECT_FALSE(logo->ActiveInHierarchy());
    // Every holder has started, so the graph reports 1 while the held item
    // runs; the slider reaches it in one tween of 0.7 to 1.3 s.
    Tick(0.3);
    // 0.3 s is shorter than the shortest tween of 0.7 s, so the slider must be on its way. After
    // 1.1 s more it has had 1.4 s, longer than the longest of 1.3 s, and must be full.
    EXPECT_GT(controller->GetProgress(), 0.0f);
    EXPECT_LT(controller->GetProgress(), 1.0f);
    Tick(1.1);
    EXPECT_EQ(controller->GetProgress(), 1.0f);
    Tick(2.0);
    // A full slider does not mean a finished graph: it follows the holders that have started,
    // while the switch waits for those that must complete.
    EXPECT_EQ(SceneHandler::GetCurrentScene(), SceneType::Initial) << "the held item keeps the loading screen";
    EXPECT_FALSE(SceneHandler::IsSceneLoadInProgress());

    held->Complete();
    ASSERT_TRUE(Reached(SceneType::Game));
    EXPECT_GT(engine::Clock::Time() - started, 2.0);
}

TEST_F(SplashRoadTest, AGraphDoneBeforeTheLogoEndsLoadsTheSceneWhileTheLogoShows) {
    // -1 stands for no unload yet, as game time is not negative.
    double unloadAt = -1;
    // The returned handle is kept in a local so that it lives until the end of the test, like the
    // variable its listener writes to.
    auto unload = SceneHandler::OnSceneUnload().Subscribe([&](SceneType scene) {
        if (scene == SceneType::Initial) unloadAt = engine::Clock::Time();
    });
    StartProgram();
    ASSERT_TRUE(test::TickUntil([] { return engine::GameObject::FindObjectOfType<LoadingSceneController>(); }));
    const double createdAt = engine::Clock::Time();
    // The graph's holders wait for answers from the backend stand-in, which
    // come in real time. While they are awaited the game's clock stands
    // still (frames of no length), so that the logo's two seconds cannot run
    // out first however slowly the machine answers: what is measured is the
    // game's own time from the loading screen to the switch.
    const auto deadline = std::chrono::steady_clock::now() + test::ScaledWallTime(10s);
    // True once all four holders that wait for an answer have completed. A further holder that
    // depends on the network would have to be listed here too, or its waiting time would count
    // against the logo.
    const auto answered = [] {
        for (InitializableType type : {InitializableType::RemoteContent, InitializableType::ForceUpdate,
                                       InitializableType::InAppPurchasing, InitializableType::InAppAdvertisement})
            if (!Initializer::IsInitCompleted(type)) return false;
        return true;
    };
    while (!answered() && std::chrono::steady_clock::now() < deadline) {
        // A frame of zero length still handles arrived answers but adds nothing to game time. The
        // short sleep gives the network threads time to work.
        engine::Application::Tick(0);
        std::this_thread::sleep_for(2ms);
    }
    ASSERT_TRUE(answered()) << "the holders' answers did not come";
    ASSERT_TRUE(test::TickUntil([&] { return unloadAt >= 0; }));
    // Both times come from the game clock, so the limit of two seconds is the length of the logo
    // and does not depend on the speed of the machine.
    EXPECT_LT(unloadAt - createdAt, 2.0) << "the switch does not wait for the logo";
    ASSERT_TRUE(Reached(SceneType::Game));
}

TEST_F(SplashRoadTest, AFocusGainBeforeAnyLossIsANewSession) {
    // Sent to the background on the splash, before the loading screen counts
    // sessions, and back once it does: the first resume it sees starts one.
    StartProgram();
    // The pause comes before the loading screen exists, so the later resume has no matching loss
    // and no pause length to measure. Frames still run while paused, which lets the road go on to
    // the loading screen.
    engine::Application::SetPaused(true);
    ASSERT_TRUE(test::TickUntil([] { return engine::GameObject::FindObjectOfType<LoadingSceneController>(); }));
    engine::Application::SetPaused(false);
    ASSERT_TRUE(Reached(SceneType::Game));
    EXPECT_EQ(analytics->Named("nubo_session_start").size(), 1u);
}

TEST_F(SplashRoadTest, PrivacyScreensOpenLinksAndStoreTheDoNotSellChoice) {
    for (const bool showDoNotSell : {false, true}) {
        SCOPED_TRACE(showDoNotSell);
        Restart();
        WriteSettings();
        analytics = test::AddRecordingPlatform();
        backend.Server().SetLocation(
            {{"country", "United States"}, {"country_code", "US"}, {"show_do_not_sell", showDoNotSell}});
        // Marks the consent as given earlier, so that no consent screen stands between the start
        // and the Game scene.
        engine::PlayerPrefs::SetInt("IsConsentShowed", 1);
        StartProgram();
        ASSERT_TRUE(Reached(SceneType::Game));

        ASSERT_TRUE(ScreenManager::ShowScreen(ScreenType::PrivacySettingsScreen));
        auto* privacy = OpenScreen<PrivacySettingsScreen>();
        ASSERT_NE(privacy, nullptr);
        // The backend's answer decides whether the button is offered, so both rounds differ just
        // in that flag.
        EXPECT_EQ(privacy->GetTransform()->Find("DoNotSellButton")->GetGameObject()->ActiveSelf(), showDoNotSell);
        Press(privacy, "PrivacyButton");
        EXPECT_EQ(OpenScreen<PrivacySettingsScreen>(), nullptr);
        // One link in each round: the restart has emptied the list of opened links.
        ASSERT_EQ(engine::Device::OpenedUrls().size(), 1u);
        EXPECT_EQ(engine::Device::OpenedUrls()[0], *SDKKeyManager::GetValueForKey(SDKSettingsKey::PrivacyPolicyURL));
        EXPECT_EQ(analytics->Named("privacy_policy_url_clicked").size(), 1u);

        // A press on one of its buttons closes the settings screen, so it has to be shown again
        // before each further press.
        ScreenManager::ShowScreen(ScreenType::PrivacySettingsScreen);
        Press(OpenScreen<PrivacySettingsScreen>(), "TermsButton");
        ASSERT_EQ(engine::Device::OpenedUrls().size(), 2u);
        EXPECT_EQ(engine::Device::OpenedUrls()[1], *SDKKeyManager::GetValueForKey(SDKSettingsKey::TermsOfServiceURL));
        EXPECT_EQ(analytics->Named("terms_of_service_url_clicked").size(), 1u);
        // Without the button there is no way from here to the choice screen, so the rest belongs
        // to the second round.
        if (!showDoNotSell) continue;

        ScreenManager::ShowScreen(ScreenType::PrivacySettingsScreen);
        Press(OpenScreen<PrivacySettingsScreen>(), "DoNotSellButton");
        EXPECT_EQ(OpenScreen<PrivacySettingsScreen>(), nullptr);
        // The settings button has just opened this second screen; it is the press here that stores
        // the choice and tells the ad SDK.
        Press(OpenScreen<DoNotSellScreen>(), "DoNotSellButton");
        EXPECT_EQ(OpenScreen<DoNotSellScreen>(), nullptr);
        EXPECT_EQ(sdk::AdMediationSdk::DoNotSell(), true);
        EXPECT_EQ(engine::PlayerPrefs::GetInt("IsApplovinDoNotSell"), 1);
        EXPECT_EQ(analytics->Last("set_do_not_sell")->customParameters.TryGet("status")->ToString(), "True");

        ScreenManager::ShowScreen(ScreenType::DoNotSellScreen);
        Press(OpenScreen<DoNotSellScreen>(), "SellButton");
        EXPECT_EQ(sdk::AdMediationSdk::DoNotSell(), false);
        // Selling is stored as 0 and not by removing the key, so it remains a choice the player
        // has made.
        EXPECT_EQ(engine::PlayerPrefs::GetInt("IsApplovinDoNotSell"), 0);
        // One event for each of the two presses. The start itself has sent none in this round.
        EXPECT_EQ(analytics->Named("set_do_not_sell").size(), 2u);
    }
}

}  // namespace
}  // namespace quorlin
