/*
 * Runs the start of the program again and again over one set of stored preferences and checks what
 * carries over: the installed build, a migrated save, purchases, and a level that was cut short.
 * Start calls the hooks, subscribes, and runs the start-up graph; NextStart ends that run while
 * PlayerPrefs stays, so a test tells a history as a chain of starts. The build number comes from a
 * version.txt in the fixture's own folder, which must be written before the start that should see
 * it. Table tests that need an empty history wipe PlayerPrefs between NextStart and Start.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "engine/Resources.h"
#include "game/Modules/Monetization/LTVTracker/LTVTracker.h"
#include "game/Modules/Monetization/SpecialOffer/SpecialOfferHelper.h"
#include "game/Modules/Utility/Focus/FocusHelper.h"
#include "game/Modules/Utility/GameEventHub/GameEventHubHelper.h"
#include "game/Modules/Utility/InGameAppKill/InGameAppKillChecker.h"
#include "game/Modules/Utility/Initializer/Initializer.h"
#include "game/Modules/Utility/Inventory/InventoryHelper.h"
#include "game/Modules/Utility/Inventory/InventoryPersistence.h"
#include "game/Modules/Utility/Level/LevelHelper.h"
#include "game/Modules/Utility/Level/LevelSuccessStreakCounter.h"
#include "game/Modules/Utility/Persistence/PersistenceManager.h"
#include "game/Modules/Utility/Version/MigrationChecker.h"
#include "game/Modules/Utility/Version/VersionHelper.h"
#include "tests/support/AppFixture.h"

namespace quorlin {
namespace {

namespace fs = std::filesystem;
using engine::PlayerPrefs;
using T = InventoryItemType;

// Starts of the program as far as the lifecycle goes: its start-up hooks,
// then the start-up graph, with a build number of the test's choosing.
class ApplicationLifecycleTest : public test::AppFixture {
protected:
    static constexpr int kBuild = 180;

    // The base set-up comes first because the built folder is placed under DataDir(). Resources is
    // then pointed at that folder, so the version text read by the game is the one the test wrote.
    void SetUp() override {
        AppFixture::SetUp();
        _built = DataDir() / "built";
        fs::create_directories(_built);
        engine::Resources::SetBuiltRoot(_built);
        SetVersionText(std::to_string(kBuild) + "\n");
    }
    void TearDown() override {
        // The root is reset before the base tears down, so it does not outlive the folder it
        // names.
        engine::Resources::SetBuiltRoot({});
        AppFixture::TearDown();
    }

    // Removes the old file before writing, so that nullopt leaves no file at all, which is a
    // different case from an empty text. The error code keeps a remove that fails from throwing.
    void SetVersionText(const std::optional<std::string>& text) {
        std::error_code ec;
        fs::remove(_built / "version.txt", ec);
        if (text) std::ofstream(_built / "version.txt") << *text;
    }

    // One start: the hooks, the subscribers a feature would add in its own
    // hooks, then the graph. Answers the version checks seen.
    std::vector<std::pair<int, int>> Start() {
        // The hooks come before Initialize because they add the steps and listeners that the graph
        // and its events rely on.
        InventoryHelper::Init();
        LevelSuccessStreakCounter::Init();
        VersionHelper::AddToInitializables();
        MigrationChecker::Init();
        InGameAppKillChecker::Init();
        std::vector<std::pair<int, int>> checks;
        // Subscribed before the graph runs, since the check is raised during it. The status is
        // copied inside the callback to catch its value at that moment; a read after Start would
        // not show whether it was settled in time.
        auto versions = VersionHelper::OnVersionCheck().Subscribe([&](int last, int current) {
            // The status is fixed before the new build is stored.
            statusAtCheck = VersionHelper::GetSessionVersionStatus();
            checks.emplace_back(last, current);
        });
        // The kills go to a member rather than to the return value, so a test can look at them
        // after Start has returned.
        auto kills = InGameAppKillChecker::OnGameOpenAfterInGameKill().Subscribe(
            [this](GameType type) { killsReported.push_back(type); });
        Initializer::Initialize([] {});
        // One frame lets the graph get to its end before completion is checked.
        TickFrames(1);
        EXPECT_TRUE(Initializer::IsInitCompleted(InitializableType::VersionHelper));
        EXPECT_TRUE(Initializer::IsInitCompleted(InitializableType::InGameAppKillChecker));
        return checks;
    }
    // Stands for the process ending and a new one beginning. Stored preferences survive this, and
    // statusAtCheck keeps its old value until the next version check overwrites it.
    void NextStart() {
        Restart();
        killsReported.clear();
    }

    static std::vector<int> Installed() { return VersionHelper::InstalledVersions().Versions; }

    // Status seen inside the latest version check, as opposed to the one that can be asked for
    // after the start.
    SessionVersionStatus statusAtCheck = SessionVersionStatus::NotDetermined;
    // Adds up over the starts until NextStart clears it.
    std::vector<GameType> killsReported;
    fs::path _built;
};

// White space around the number is accepted. A missing or empty text, one with other characters, a
// negative number and one too large for an int (99999999999 is above 2147483647) each give 0 and
// an error in the log.
TEST_F(ApplicationLifecycleTest, TheBuildNumberIsTheBuiltInTextAndABadOneCountsAsZero) {
    struct Case {
        std::optional<std::string> text;
        int version;
        bool logged;
    };
    const Case cases[] = {
        {"180\n", 180, false}, {" 42 ", 42, false}, {std::nullopt, 0, true}, {"", 0, true},
        {"build 7", 0, true},  {"12a", 0, true},    {"-3", 0, true},         {"99999999999", 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.value_or("<missing>"));
        // The number is kept for the whole run, so each case needs a new run, and a cleared log so
        // that the error of the case before is not counted.
        Restart();
        Logs().Clear();
        SetVersionText(c.text);
        EXPECT_EQ(VersionHelper::Version(), c.version);
        EXPECT_EQ(Logs().Contains("\"version\"", engine::LogLevel::Error), c.logged);
        // Read once: a later change of the text is not seen in this run.
        SetVersionText("7");
        EXPECT_EQ(VersionHelper::Version(), c.version);
    }
}

// A record that cannot be read counts as no builds, and one bad element spoils the whole list:
// [141,"x"] gives none, not 141.
TEST_F(ApplicationLifecycleTest, InstalledBuildRecordsReadAsTheirBuildsOrAsNone) {
    struct Case {
        const char* text;
        std::vector<int> versions;
        bool error;
    };
    const Case cases[] = {
        {"{'Versions':[]}", {}, false},  // the stored default
        {R"({"Versions":[140,172]})", {140, 172}, false},
        {R"({"Versions":null})", {}, false},  // as the serializer writes an empty record
        {R"({})", {}, false},
        {"", {}, true},
        {"{'Versions':[141]}", {}, true},  // single quotes are not JSON
        {R"({"Versions":"141"})", {}, true},
        {R"({"Versions":[141,"x"]})", {}, true},
        {R"([141])", {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::string error;
        // The error text tells an unreadable record from one that is merely empty, as both answer
        // with an empty list.
        EXPECT_EQ(InstalledVersions::FromJson(c.text, &error).Versions, c.versions);
        EXPECT_EQ(!error.empty(), c.error) << error;
    }
    EXPECT_EQ((InstalledVersions{{140, 172}}.ToJson()), R"({"Versions":[140,172]})");

    PlayerPrefs::SetString("InstalledAppVersions", R"({"Versions":[172,140,150]})");
    // The install version is the smallest build in the record, not the first entry: 172, 140, 150
    // gives 140.
    EXPECT_EQ(VersionHelper::GetInstallVersion(), 140);
    EXPECT_TRUE(VersionHelper::IsUserInstalledTheVersion(150));
    EXPECT_FALSE(VersionHelper::IsUserInstalledTheVersion(151));
    Restart();
    PlayerPrefs::SetString("InstalledAppVersions", "broken");
    // With no readable build the answer is 0, and the logged error names the key.
    EXPECT_EQ(VersionHelper::GetInstallVersion(), 0);
    EXPECT_TRUE(Logs().Contains("InstalledAppVersions", engine::LogLevel::Error));
}

// Four starts over the same preferences: nothing stored, 180 again, 181, and 180 once more. Each
// one depends on what the start before it stored, so their order matters.
TEST_F(ApplicationLifecycleTest, AFreshInstallThenTheSameBuildThenAnUpdate) {
    // First start of a fresh install.
    EXPECT_EQ(Start(), (std::vector<std::pair<int, int>>{{-1, kBuild}}));
    EXPECT_EQ(statusAtCheck, SessionVersionStatus::NewInstall);
    EXPECT_EQ(VersionHelper::GetSessionVersionStatus(), SessionVersionStatus::NewInstall);
    EXPECT_EQ(Installed(), std::vector<int>{kBuild});
    EXPECT_EQ(PlayerPrefs::GetInt("NuboVersion", -1), kBuild);
    EXPECT_EQ(PlayerPrefs::GetInt("Version", 0), 12);  // the legacy layout mark
    // A fresh install also gets its defaults: level index 1, no attempts, and empty purchase
    // records.
    EXPECT_EQ(LevelHelper::GetLevelIndex(), 1);
    EXPECT_EQ(PersistenceManager::Get(LevelHelper::PersistedTypes::LastStartedLevelAttemptNumber), 0);
    EXPECT_EQ(PersistenceManager::Get(SpecialOfferHelper::PersistedTypes::BoughtSpecialOffers), "");
    EXPECT_EQ(PersistenceManager::Get(LTVTracker::PersistenceTypes::iapLTV), "{}");

    // The same build again: no change, nothing added.
    NextStart();
    EXPECT_EQ(Start(), (std::vector<std::pair<int, int>>{{kBuild, kBuild}}));
    EXPECT_EQ(statusAtCheck, SessionVersionStatus::NoChange);
    // A repeated start must not append 180 a second time.
    EXPECT_EQ(PlayerPrefs::GetString("InstalledAppVersions"), R"({"Versions":[180]})");

    // A newer build.
    NextStart();
    SetVersionText("181");
    EXPECT_EQ(Start(), (std::vector<std::pair<int, int>>{{kBuild, 181}}));
    EXPECT_EQ(statusAtCheck, SessionVersionStatus::Updated);
    EXPECT_EQ(Installed(), (std::vector<int>{kBuild, 181}));

    // Back to the older one: a downgrade is no update.
    NextStart();
    SetVersionText(std::to_string(kBuild));
    EXPECT_EQ(Start(), (std::vector<std::pair<int, int>>{{181, kBuild}}));
    EXPECT_EQ(statusAtCheck, SessionVersionStatus::NoChange);
    // The stored build follows the running one downwards as well, from 181 to 180, so the next
    // start compares against 180.
    EXPECT_EQ(PlayerPrefs::GetInt("NuboVersion", -1), kBuild);
}

// What builds up to 141 stored, and where the current builds read it.
void StoreOldSave() {
    // 140 is inside the range that migrates. The test for build 150 overwrites this value after
    // the call.
    PlayerPrefs::SetInt("NuboVersion", 140);
    PlayerPrefs::SetInt("CoinAmount", 500);
    PlayerPrefs::SetInt("SwapBoosterRemainingTime", 600);
    PlayerPrefs::SetInt("SwapBoosterEndTime", 1767615000);
    PlayerPrefs::SetInt("Level", 7);
    PlayerPrefs::SetInt("CurrentAttemptCount", 3);
    PlayerPrefs::SetString("SpecialOfferSteps", "[true,false]");
    PlayerPrefs::SetString("ltv_iap_all", R"({"usd":4.99})");
}

// Checks both halves of a move: the values are readable in their new places and the old keys are
// gone. The fallback of -1 keeps a missing entry from passing as a moved one.
void ExpectMigratedSave() {
    EXPECT_EQ(InventoryPersistence::Get(T::Currency1, -1), 500);
    EXPECT_EQ(InventoryPersistence::Get(T::Booster1Timed, -1), 600);
    // The timed booster had two old keys, one for the time left and one for the end time, and both
    // must arrive under the same item.
    EXPECT_EQ(InventoryPersistence::GetEndTime(T::Booster1Timed), 1767615000);
    EXPECT_EQ(LevelHelper::GetLevelIndex(), 7);
    EXPECT_EQ(PersistenceManager::Get(LevelHelper::PersistedTypes::LastStartedLevelAttemptNumber), 3);
    EXPECT_EQ(PersistenceManager::Get(SpecialOfferHelper::PersistedTypes::BoughtSpecialOffers), "[true,false]");
    EXPECT_EQ(PersistenceManager::Get(LTVTracker::PersistenceTypes::iapLTV), R"({"usd":4.99})");
    for (const char* old : {"CoinAmount", "SwapBoosterRemainingTime", "SwapBoosterEndTime", "Level",
                            "CurrentAttemptCount", "SpecialOfferSteps", "ltv_iap_all"})
        EXPECT_FALSE(PlayerPrefs::HasKey(old)) << old;
}

TEST_F(ApplicationLifecycleTest, AnUpdateFromAnOldBuildMovesItsSaveOnce) {
    StoreOldSave();
    EXPECT_EQ(Start(), (std::vector<std::pair<int, int>>{{140, kBuild}}));
    EXPECT_EQ(statusAtCheck, SessionVersionStatus::Updated);
    ExpectMigratedSave();
    // The amount has to be visible through InventoryHelper in this same run too, not just in
    // storage.
    EXPECT_EQ(InventoryHelper::GetInventoryItem(T::Currency1), 500);
}

// Migration has to be repeatable. The first pass deleted the old keys, so the second finds nothing
// to move and must leave the new values as they are.
TEST_F(ApplicationLifecycleTest, AKillBeforeTheBuildIsStoredMigratesAgainWithoutLosingProgress) {
    StoreOldSave();
    Start();
    ExpectMigratedSave();
    // The process died after the migration and before the build was stored;
    // the player had meanwhile played on.
    PlayerPrefs::DeleteKey("NuboVersion");
    PlayerPrefs::DeleteKey("InstalledAppVersions");
    // Level 8 differs from both the migrated 7 and the default 1, so either kind of overwrite
    // would show.
    LevelHelper::SetLevelIndex(8);
    NextStart();
    // With both version keys gone the start reports -1, like a fresh install, although a migrated
    // save is present.
    EXPECT_EQ(Start(), (std::vector<std::pair<int, int>>{{-1, kBuild}}));
    EXPECT_EQ(LevelHelper::GetLevelIndex(), 8);
    EXPECT_EQ(PersistenceManager::Get(LevelHelper::PersistedTypes::LastStartedLevelAttemptNumber), 3);
    EXPECT_EQ(PersistenceManager::Get(SpecialOfferHelper::PersistedTypes::BoughtSpecialOffers), "[true,false]");
    EXPECT_EQ(PersistenceManager::Get(LTVTracker::PersistenceTypes::iapLTV), R"({"usd":4.99})");
    EXPECT_EQ(InventoryHelper::GetInventoryItem(T::Currency1), 500);
}

// Build 150 is past the range that migrates, so the old keys keep their values and the level index
// stays at its default of 1, not the stored 7.
TEST_F(ApplicationLifecycleTest, AnUpdateFromBuild150LeavesOldKeysAlone) {
    StoreOldSave();
    PlayerPrefs::SetInt("NuboVersion", 150);
    Start();
    EXPECT_EQ(PlayerPrefs::GetInt("CoinAmount", 0), 500);
    EXPECT_EQ(PlayerPrefs::GetInt("Level", 0), 7);
    EXPECT_EQ(LevelHelper::GetLevelIndex(), 1);
}

// Owning NoAds marks the first step as bought, and a purchase record of special_offer_1 grants
// NoAds as well. Other products change nothing, and a record text that is no list is treated like
// an empty one.
TEST_F(ApplicationLifecycleTest, NoAdsAndTheFirstSpecialOfferMarkItsStepBought) {
    struct Case {
        int noAds;
        const char* records;
        int noAdsAfter;
        bool stepBought;
    };
    const Case cases[] = {
        {0, "[]", 0, false},
        {1, "[]", 1, true},
        {0, R"([{"productId":"coins_1","timestamp":1},{"productId":"special_offer_1","timestamp":2}])", 1, true},
        {0, R"([{"productId":"coins_1","timestamp":1}])", 0, false},
        {0, "not a list", 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.records);
        NextStart();
        PlayerPrefs::DeleteAll();
        // Storing the current build makes this an unchanged start, so neither install nor update
        // handling takes part in the result.
        PlayerPrefs::SetInt("NuboVersion", kBuild);
        InventoryPersistence::Set(T::NoAds, c.noAds);
        PlayerPrefs::SetString("iap_records", c.records);
        int updates = 0;
        // Subscribed after the restart and before Start, because the update is raised while the
        // program starts.
        auto update = SpecialOfferHelper::OnSpecialOfferUpdate().Subscribe([&] { ++updates; });
        Start();
        EXPECT_EQ(InventoryHelper::GetInventoryItem(T::NoAds), c.noAdsAfter);
        EXPECT_EQ(SpecialOfferHelper::GetSpecialOfferSteps()[0], c.stepBought);
        // The update is raised just for the purchase record. When NoAds was already owned, the
        // step is marked without an event.
        EXPECT_EQ(updates, std::string(c.records).find("special_offer_1") != std::string::npos ? 1 : 0);
    }
}

// Starting a level stores a mark that survives the process, and the end of the level removes it. A
// failed level keeps its mark while the offer to go on is open, so dying there still counts as a
// kill; declining the offer closes the level.
TEST_F(ApplicationLifecycleTest, ALevelOpenWhenTheAppDiesIsReportedOnceAtTheNextStart) {
    struct Case {
        const char* name;
        std::optional<GameEventType> end;  // how the level ended before the process died
        bool reported;
    };
    const Case cases[] = {
        {"killed in the level", std::nullopt, true},
        {"won", GameEventType::LevelSuccess, false},
        {"offer declined", GameEventType::EndGameOfferRejected, false},
        {"quit", GameEventType::Quit, false},
        {"failed, offer still open", GameEventType::LevelFail, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NextStart();
        PlayerPrefs::DeleteAll();
        Start();
        // A streak other than zero is needed to see that a reported kill resets it.
        PersistenceManager::Set(LevelSuccessStreakCounter::PersistedTypes::LevelSuccessStreakCount, 4);
        GameEventHubHelper::TriggerEvent(GameEventType::LevelStart, nullptr, std::nullopt);
        EXPECT_TRUE(PersistenceManager::Get(InGameAppKillChecker::PersistedTypes::InGameAppKill));
        if (c.end) GameEventHubHelper::TriggerEvent(*c.end, nullptr, std::nullopt);
        // Read after the end event, which may itself change the streak. If no kill is reported,
        // the next start must keep exactly this value.
        const int streak = LevelSuccessStreakCounter::GetStreak();

        NextStart();
        Start();
        EXPECT_EQ(killsReported, c.reported ? std::vector<GameType>{GameType::Normal} : std::vector<GameType>{});
        EXPECT_EQ(LevelSuccessStreakCounter::GetStreak(), c.reported ? 0 : streak);
        // The mark is gone once the start is over, which is why the following start has nothing to
        // report.
        EXPECT_FALSE(PersistenceManager::Get(InGameAppKillChecker::PersistedTypes::InGameAppKill));
        // Reported once: the start after that is quiet.
        NextStart();
        Start();
        EXPECT_TRUE(killsReported.empty());
    }
}

TEST_F(ApplicationLifecycleTest, PauseAndResumeOfTheEngineRaiseFocusLostAndGained) {
    FocusHelper::Init();
    FocusHelper::Init();  // once per run
    // The second Init must not create another object, or each pause would be reported twice.
    EXPECT_EQ(engine::GameObject::FindObjectsOfType<FocusHelper>().size(), 1u);
    std::vector<std::string> seen;
    auto lost = FocusHelper::OnFocusLost().Subscribe([&] { seen.push_back("lost"); });
    auto gained = FocusHelper::OnFocusGained().Subscribe([&] { seen.push_back("gained"); });
    engine::Application::SetFocus(false);  // focus alone is no pause
    engine::Application::SetPaused(true);
    engine::Application::SetPaused(true);  // no second notification
    engine::Application::SetPaused(false);
    engine::Application::SetFocus(true);
    // Five engine calls give two events: the changes of focus and the repeated pause add nothing.
    EXPECT_EQ(seen, (std::vector<std::string>{"lost", "gained"}));
}

}  // namespace
}  // namespace quorlin
