#include <gtest/gtest.h>

#include <fmt/format.h>

#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <sqlite3.h>
#include <nlohmann/json.hpp>

#include "apps/quorlin/HostAudio.h"
#include "engine/Application.h"
#include "engine/PlayerPrefs.h"
#include "sdk/Store/StoreSdk.h"
#include "tests/support/BackendFixture.h"

namespace quorlin::host {
namespace {

#if defined(QUORLIN_HOST_PROGRAM) && defined(QUORLIN_HOST_SCRIPTS)

std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The built program against the backend stand-in, pointed at it through the
// environment as scripts/run points it, on the real clock: the start-up road
// waits for real answers, and the scripts wait with generous bounds.
class HostGameRoadTest : public test::BackendFixture {
protected:
    void SetUp() override {
        BackendFixture::SetUp();
        // The environment, not a settings file, carries the backend here.
        std::filesystem::remove(DataDir() / "settings.json");
        _runDir = DataDir() / "run";
        std::filesystem::create_directories(_runDir);
    }

    // Runs one shipped script in the run folder (its screenshots land there),
    // with the host's extra options; answers the exit code.
    // A run the system killed answers 128 plus the signal, as a shell does.
    // With `heardFile` the run is a window run (on SDL's dummy video driver)
    // whose sound SDL's disk audio driver writes to that file.
    int Run(const std::string& script, const std::string& options = "", const std::filesystem::path& heardFile = {}) {
        const test::CertificateSet& certs = test::TestCertificates();
        ::setenv("QUORLIN_BACKEND_URL", backend.Url().c_str(), 1);
        ::setenv("QUORLIN_BACKEND_CA", certs.CaFile.c_str(), 1);
        ::setenv("QUORLIN_CLIENT_CERT", certs.ClientP12.c_str(), 1);
        ::setenv("QUORLIN_CLIENT_CERT_PASSWORD", certs.Password.c_str(), 1);
        const std::string command = fmt::format(
            "cd '{}' && exec env SDL_VIDEODRIVER=dummy {} '{}' {} {} --data-dir '{}' --script '{}/{}' >'{}' 2>'{}'",
            _runDir.string(),
            heardFile.empty() ? "" : fmt::format("SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE='{}'", heardFile.string()),
            QUORLIN_HOST_PROGRAM, heardFile.empty() ? "--headless" : "", options, DataDir().string(),
            QUORLIN_HOST_SCRIPTS, script, (_runDir / "output.txt").string(), (_runDir / "errors.txt").string());
        const int status = std::system(command.c_str());
        for (const char* name :
             {"QUORLIN_BACKEND_URL", "QUORLIN_BACKEND_CA", "QUORLIN_CLIENT_CERT", "QUORLIN_CLIENT_CERT_PASSWORD"})
            ::unsetenv(name);
        if (WIFEXITED(status)) return WEXITSTATUS(status);
        return WIFSIGNALED(status) ? 128 + WTERMSIG(status) : -1;
    }
    // An integer the program stored, read from its preference file; -1 when absent.
    int StoredInt(const std::string& key) const {
        int value = -1;
        ReadStored(key, "ival", [&value](sqlite3_stmt* row) { value = sqlite3_column_int(row, 0); });
        return value;
    }
    // A text the program stored; empty when absent.
    std::string StoredText(const std::string& key) const {
        std::string value;
        ReadStored(key, "sval", [&value](sqlite3_stmt* row) {
            if (const unsigned char* text = sqlite3_column_text(row, 0)) value = reinterpret_cast<const char*>(text);
        });
        return value;
    }
    void ReadStored(const std::string& key, const char* column, const std::function<void(sqlite3_stmt*)>& read) const {
        sqlite3* db = nullptr;
        if (sqlite3_open_v2((DataDir() / "prefs.sqlite").c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
            sqlite3_stmt* statement = nullptr;
            const std::string query = std::string("SELECT ") + column + " FROM prefs WHERE key = ?1";
            if (sqlite3_prepare_v2(db, query.c_str(), -1, &statement, nullptr) == SQLITE_OK) {
                sqlite3_bind_text(statement, 1, key.c_str(), -1, SQLITE_TRANSIENT);
                if (sqlite3_step(statement) == SQLITE_ROW) read(statement);
            }
            sqlite3_finalize(statement);
        }
        sqlite3_close(db);
    }
    std::string Errors() const { return ReadFile(_runDir / "errors.txt") + ReadFile(DataDir() / "quorlin.log"); }
    // What the last run printed (its scripts' "describe" lines).
    std::string Output() const { return ReadFile(_runDir / "output.txt"); }
    // The screenshot was written; QUORLIN_KEEP_FRAME_DIR keeps a copy to look at.
    bool Shot(const std::string& name) const {
        std::error_code ec;
        if (const char* keep = std::getenv("QUORLIN_KEEP_FRAME_DIR"))
            std::filesystem::copy_file(_runDir / name, std::filesystem::path(keep) / name,
                                       std::filesystem::copy_options::overwrite_existing, ec);
        return std::filesystem::file_size(_runDir / name, ec) > 0 && !ec;
    }

    std::filesystem::path _runDir;
};

// A new player's first start: splash, loading screen, level 1 won by taps,
// the claim on the level-complete screen, level 2; then the next start on the
// same data folder begins at level 2.
TEST_F(HostGameRoadTest, TheFirstLevelIsWonClaimedAndTheNextStartBeginsAtTheSecond) {
    // The first country lookup fails, as a dropped connection would: the
    // script answers the retry popup and the road goes on.
    backend.Server().FailNextRequests(1, 503);
    ASSERT_EQ(Run("FirstLevels.txt"), 0) << Errors();
    EXPECT_NE(Errors().find("is open, tapping ScreenCanvas/ConnectionProblemsScreenInitial/ContinueButton"),
              std::string::npos)
        << Errors();
    for (const char* name : {"first-levels-game.png", "first-levels-selected.png", "first-levels-complete.png",
                             "first-levels-coins.png", "first-levels-level2.png"})
        EXPECT_TRUE(Shot(name)) << name;
    ASSERT_EQ(Run("SecondStart.txt"), 0) << Errors();
    EXPECT_TRUE(Shot("second-start-game.png"));
}

// Progress stored, then the store's file overwritten with garbage between two
// starts: the next start keeps the broken file, plays on from the backup
// copy and says so.
TEST_F(HostGameRoadTest, AnUnreadableStoreComesBackFromItsCopyAndThePlayerIsTold) {
    ASSERT_EQ(Run("FirstLevels.txt"), 0) << Errors();
    std::ofstream(DataDir() / "prefs.sqlite", std::ios::binary | std::ios::trunc) << std::string(8192, '\x5a');
    ASSERT_EQ(Run("RestoredStore.txt"), 0) << Errors();
    EXPECT_TRUE(Shot("restored-store-game.png"));
    bool kept = false;
    for (const auto& entry : std::filesystem::directory_iterator(DataDir()))
        kept = kept || (entry.path().filename().string().rfind("prefs.sqlite.broken-", 0) == 0 &&
                        ReadFile(entry.path()) == std::string(8192, '\x5a'));
    EXPECT_TRUE(kept) << "the unreadable file is kept as it was";
}

// A player at level 10: the path chest's tooltip, level 10 won by taps, the
// chest screen in the menu and the coin bar after it, then a new name typed
// and a new icon picked in the profile, shown on the menu's profile button.
TEST_F(HostGameRoadTest, TheChestOfLevelTenOpensAfterItsWinAndTheProfileTakesANameAndAnIcon) {
    // The script sets the level through the debug console.
    ASSERT_EQ(Run("SagaChest.txt", "--debug-console"), 0) << Errors();
    for (const char* name : {"saga-chest-tooltip.png", "saga-chest-screen.png", "saga-chest-coins.png",
                             "saga-chest-profile.png", "saga-chest-menu.png"})
        EXPECT_TRUE(Shot(name)) << name;
}

// The shown rows of a tournament board that a script's "describe" printed:
// "place name" in place order.
std::vector<std::string> BoardRows(const std::string& described) {
    static const std::regex row(R"re(- .*/\[Cell\] (\d+)/Area/Name( \(inactive\))? .*)re");
    static const std::regex text(R"re(^\s+text "([^"]*)")re");
    std::map<int, std::string> rows;
    std::istringstream in(described);
    std::string line;
    std::smatch m;
    int place = 0;
    while (std::getline(in, line)) {
        if (std::regex_search(line, m, row)) {
            place = m[2].matched ? 0 : std::stoi(m[1].str());
        } else if (place > 0 && std::regex_search(line, m, text)) {
            rows[place] = std::to_string(place) + " " + m[1].str();
            place = 0;
        } else if (line.find("- ") != std::string::npos) {
            place = 0;
        }
    }
    std::vector<std::string> out;
    for (const auto& [p, r] : rows) out.push_back(r);
    return out;
}

// The tournament ladder from level 10: the intro, the Starter's badges and
// board, a win by taps whose level-complete board moves the player's row up,
// three more wins, an hour on the ended Starter's Claim and result, and the
// Rookie Tournament's intro and board.
TEST_F(HostGameRoadTest, FourStarterWinsInTheHourLeadToTheRookieTournament) {
    if (!engine::Application::IsDevelopmentBuild()) GTEST_SKIP() << "a release build has no debug console";
    ASSERT_EQ(Run("Tournament.txt", "--debug-console"), 0) << Errors();
    for (const char* name :
         {"tournament-intro.png", "tournament-badges.png", "tournament-leaderboard.png", "tournament-row.png",
          "tournament-ended.png", "tournament-result.png", "tournament-rookie.png"})
        EXPECT_TRUE(Shot(name)) << name;
    // The next start lists the same players in the same places (a fresh
    // Rookie's bots gain nothing in their first minutes, so the minute the
    // restart takes changes nothing).
    const std::vector<std::string> before = BoardRows(Output());
    ASSERT_GE(before.size(), 5u) << Output();
    ASSERT_EQ(Run("TournamentRestart.txt", "--debug-console"), 0) << Errors();
    for (const char* name : {"tournament-restart.png", "tournament-info-intro.png"}) EXPECT_TRUE(Shot(name)) << name;
    EXPECT_EQ(BoardRows(Output()), before);
}

// The reward multiplier from level 10 in a tournament: a Hard win, the free
// x2 of the pop-up after it, wins at x2 and at x2 on a Hard level (60
// trophies), each level-complete screen with its card and gauge; the menu's
// gauge ends at the total. The lost level 13 warns with the streak bar, and
// giving it up ends the streak.
TEST_F(HostGameRoadTest, WinsAtTheRewardMultiplierScaleTrophiesAndTheGaugeClimbsToTheTotal) {
    if (!engine::Application::IsDevelopmentBuild()) GTEST_SKIP() << "a release build has no debug console";
    ASSERT_EQ(Run("Multipliers.txt", "--debug-console"), 0) << Errors();
    for (const char* name : {"multipliers-popup.png", "multipliers-x2-landed.png", "multipliers-level12-complete.png",
                             "multipliers-menu.png", "multipliers-fail-warning.png", "multipliers-menu-after-loss.png"})
        EXPECT_TRUE(Shot(name)) << name;
    EXPECT_EQ(StoredInt("WinStreakMultiplierStreakCount"), 0) << "given up at level 13";
    EXPECT_EQ(StoredInt("X2MultiplierActivationCount"), 1);
}

// A lost level leads on: level 1's moves run out, the pre-level screen
// plays it again, the sound is switched in the settings, the app is paused
// and resumed, levels 1 and 2 are won, level 3 is opened from the menu and
// left through Home. Then a kill inside a level is reported at the next start.
TEST_F(HostGameRoadTest, ALostLevelIsRetriedWonAndLeftAndAKillIsReportedAtTheNextStart) {
    ASSERT_EQ(Run("LostLevel.txt"), 0) << Errors();
    for (const char* name :
         {"lost-level-fail.png", "lost-level-settings.png", "lost-level-home.png", "lost-level-menu.png"})
        EXPECT_TRUE(Shot(name)) << name;
    EXPECT_EQ(StoredInt("SoundOn"), 1);
    ASSERT_EQ(Run("LostLevelKill.txt"), 128 + SIGKILL) << Errors();
    EXPECT_EQ(StoredInt("InGameAppKill"), 1);
    EXPECT_EQ(StoredInt("LevelSuccessStreakCount"), 1);
    ASSERT_EQ(Run("LostLevelRestart.txt"), 0) << Errors();
    EXPECT_TRUE(Shot("lost-level-restart.png"));
    // Reported once: the streak that the killed level ended is gone.
    EXPECT_EQ(StoredInt("LevelSuccessStreakCount"), 0);
}

// What a window run's sound device was given: mono 16-bit samples.
std::vector<int16_t> HeardSamples(const std::filesystem::path& file) {
    const std::string bytes = ReadFile(file);
    std::vector<int16_t> samples(bytes.size() / sizeof(int16_t));
    std::memcpy(samples.data(), bytes.data(), samples.size() * sizeof(int16_t));
    return samples;
}

int Loudest(const std::vector<int16_t>& samples) {
    int loudest = 0;
    for (int16_t s : samples) loudest = std::max(loudest, std::abs(int{s}));
    return loudest;
}

// Sound in the window, kept by SDL's disk audio driver: a new player's tap on
// a passenger is heard; once Sound is switched off in the settings, the next
// start plays nothing at all, music included.
TEST_F(HostGameRoadTest, ATapIsHeardInTheWindowAndNothingOnceSoundIsOff) {
    const std::filesystem::path heard = _runDir / "heard.raw";
    ASSERT_EQ(Run("SoundHeard.txt", "", heard), 0) << Errors();
    const std::vector<int16_t> on = HeardSamples(heard);
    ASSERT_GT(on.size(), static_cast<size_t>(HostAudio::kSampleRate)) << "the sound device ran for a second at least";
    // The level's tune stays below 3000; the chime of a selected passenger
    // peaks near 10000.
    EXPECT_GT(Loudest(on), 6000);

    ASSERT_EQ(Run("SoundSwitchedOff.txt"), 0) << Errors();
    EXPECT_EQ(StoredInt("SoundOn"), 0);
    EXPECT_EQ(StoredInt("MusicOn"), 0);
    const std::filesystem::path silent = _runDir / "silent.raw";
    ASSERT_EQ(Run("SoundHeard.txt", "", silent), 0) << Errors();
    const std::vector<int16_t> off = HeardSamples(silent);
    ASSERT_GT(off.size(), static_cast<size_t>(HostAudio::kSampleRate));
    EXPECT_EQ(Loudest(off), 0);
}

// Development builds: the debug console opens a timed level (the clock
// stands at its full time until the first walk) and a tall carriage.
TEST_F(HostGameRoadTest, TheDebugConsoleOpensATimedLevelAndATallCarriage) {
    if (!engine::Application::IsDevelopmentBuild()) GTEST_SKIP() << "a release build has no debug console";
    ASSERT_EQ(Run("TimedClock.txt", "--debug-console"), 0) << Errors();
    EXPECT_TRUE(Shot("timed-clock.png"));
    EXPECT_TRUE(Shot("tall-carriage.png"));
}

// "remote_config.json" of the content server with the given values, each a
// text as the remote-configuration service holds it.
void PublishRemoteConfig(const test::TestBackend& backend, const nlohmann::json& values) {
    backend.AddContent("remote_config.json", values.dump());
}

// A remote configuration document served beside a script, published with
// each of its values as text.
void PublishScriptDocument(const test::TestBackend& backend, const char* file) {
    const nlohmann::json document = nlohmann::json::parse(ReadFile(std::filesystem::path(QUORLIN_HOST_SCRIPTS) / file));
    nlohmann::json values = nlohmann::json::object();
    for (const auto& [key, value] : document.items()) values[key] = value.dump();
    PublishRemoteConfig(backend, values);
}

// "config_2" for every player of this platform: SagaStartLevel 2 sends a
// player to the menu from level 2 on.
TEST_F(HostGameRoadTest, RemoteConfigurationSendsThePlayerToTheSagaAfterTheFirstLevel) {
    const nlohmann::json condition = {{"$type", "Modules.Utility.ConfigSystem.Conditions.PlatformCondition, Quorlin"},
                                      {"EnabledForAndroid", true}};
    const nlohmann::json config2 = {{"DataVersion", 3},
                                    {"Items",
                                     {{{"Conditions", {{"Conditions", {condition}}}},
                                       {"Configs", {{"Configs", {{{"Key", "SagaStartLevel"}, {"Value", "2"}}}}}},
                                       {"LogicalOperator", 0},
                                       {"UniqueId", "saga-early"}}}}};
    PublishRemoteConfig(backend, {{"config_2", config2.dump()}});
    ASSERT_EQ(Run("RemoteConfig.txt"), 0) << Errors();
    EXPECT_TRUE(Shot("remote-config-resumed.png"));
    EXPECT_TRUE(Shot("remote-config-saga.png"));
    EXPECT_TRUE(std::filesystem::exists(DataDir() / "persistent" / "caches" / "RemoteConfigData"))
        << "the valid document is kept as the last good copy";
    // The next start, in the menu: the debug console's remote-configuration
    // details show where the document came from.
    if (!engine::Application::IsDevelopmentBuild()) return;
    ASSERT_EQ(Run("RemoteConfigDebug.txt", "--debug-console"), 0) << Errors();
    EXPECT_TRUE(Shot("remote-config-debug.png"));
}

// A rule group for every player of every build from 0 on: the start stops on
// the update screen.
TEST_F(HostGameRoadTest, AForcedUpdateForThisBuildStopsTheStartOnTheUpdateScreen) {
    const nlohmann::json rules = {{"ForceUpdateContainers",
                                   {{{"Platform", 0},
                                     {"ForceUpdateConditionsList",
                                      {{{"ID", "all"},
                                        {"ParticipationRatio", 1},
                                        {"VersionConditions", {{{"Version", 0}, {"Operator", 4}}}}}}}}}}};
    PublishRemoteConfig(backend, {{"force_update", rules.dump()}});
    ASSERT_EQ(Run("ForceUpdate.txt"), 0) << Errors();
    EXPECT_TRUE(Shot("force-update.png"));
}

// The rows of the program's event table still waiting to be sent.
std::vector<nlohmann::json> PendingEvents(const std::filesystem::path& dataDir) {
    std::vector<nlohmann::json> rows;
    sqlite3* db = nullptr;
    const std::string path = (dataDir / "files" / "server_analytics").string();
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT payload FROM analytics_events ORDER BY id", -1, &stmt, nullptr) == SQLITE_OK)
            while (sqlite3_step(stmt) == SQLITE_ROW)
                rows.push_back(
                    nlohmann::json::parse(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)), nullptr, false));
        sqlite3_finalize(stmt);
    }
    sqlite3_close(db);
    return rows;
}

std::string RunOf(const std::string& eventId) { return eventId.substr(0, eventId.rfind(':')); }

// Every event reaches the backend once: the stand-in goes down after the
// first events, the level is played on and the program killed; the next
// start, with the stand-in back (and losing its first answer), sends what
// was kept. The backend's own dump then holds every id once, and each run's
// orders from 1 without a gap.
TEST_F(HostGameRoadTest, EveryEventReachesTheBackendOnceThroughAnOutageAndAKill) {
    std::atomic<bool> stop{false};
    std::atomic<bool> wentDown{false};
    std::thread outage([&] {
        while (!stop && !wentDown) {
            if (!backend.StoredPayloads().empty()) {
                backend.Server().Stop();
                wentDown = true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    });
    const int killed = Run("AnalyticsOutage.txt");
    stop = true;
    outage.join();
    ASSERT_TRUE(wentDown) << Errors();
    EXPECT_NE(killed, 0) << "the script ends by killing the program";
    const auto kept = PendingEvents(DataDir());
    ASSERT_FALSE(kept.empty()) << "the events of the outage wait in the table";
    const std::string killedRun = RunOf(kept.front()["event_id"].get<std::string>());

    std::string error;
    ASSERT_TRUE(backend.Server().Start(&error)) << error;
    backend.Server().SetLoseAnswers(1);
    for (int run = 0; run < 3; ++run) {
        ASSERT_EQ(Run("AnalyticsDrain.txt"), 0) << Errors();
        bool killedRunLeft = false;
        for (const auto& row : PendingEvents(DataDir()))
            killedRunLeft = killedRunLeft || RunOf(row["event_id"].get<std::string>()) == killedRun;
        if (!killedRunLeft) break;
    }

    const std::string dumpCommand =
        fmt::format("'{}' --dump-events --events-db '{}'",
                    (std::filesystem::path(QUORLIN_HOST_PROGRAM).parent_path() / "quorlin_backend").string(),
                    backend.EventsDb().string());
    FILE* dump = ::popen(dumpCommand.c_str(), "r");
    ASSERT_TRUE(dump);
    std::string text;
    char buffer[4096];
    while (size_t n = std::fread(buffer, 1, sizeof buffer, dump)) text.append(buffer, n);
    ASSERT_EQ(::pclose(dump), 0);

    std::set<std::string> ids;
    std::map<std::string, std::set<int64_t>> orders;
    int64_t repeats = 0;
    size_t lines = 0;
    for (size_t start = 0; start < text.size();) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        const auto line = nlohmann::json::parse(text.substr(start, end - start), nullptr, false);
        start = end + 1;
        ASSERT_TRUE(line.is_object());
        ++lines;
        const std::string id = line["payload"]["event_id"].get<std::string>();
        EXPECT_TRUE(ids.insert(id).second) << "stored twice: " << id;
        orders[RunOf(id)].insert(line["payload"]["event_order"].get<int64_t>());
        repeats += line["repeats"].get<int64_t>();
    }
    EXPECT_EQ(lines, ids.size());
    ASSERT_TRUE(orders.count(killedRun));
    EXPECT_GE(orders.size(), 2u) << "the killed run and the next one";
    for (const auto& [run, seen] : orders) {
        SCOPED_TRACE(run);
        EXPECT_EQ(*seen.begin(), 1);
        EXPECT_EQ(*seen.rbegin(), static_cast<int64_t>(seen.size())) << "no order is missing";
    }
    EXPECT_GE(repeats, 1) << "the post whose answer was lost came again and was not stored twice";
}

// Subscriptions and the limited-time offer switched on by the remote
// configuration: after level 10 the subscription screen sells the monthly
// subscription through the store's dialog and its weekly rewards are
// collected; after level 11 the offer's cards are turned, gathered and one
// bundle is bought, buy-all offering the other two.
TEST_F(HostGameRoadTest, ASubscriptionAndALimitedTimeOfferBoughtOnTheMenu) {
    if (!engine::Application::IsDevelopmentBuild()) GTEST_SKIP() << "a release build has no debug console";
    const int64_t now = static_cast<int64_t>(std::time(nullptr));
    const nlohmann::json condition = {{"$type", "Modules.Utility.ConfigSystem.Conditions.PlatformCondition, Quorlin"},
                                      {"EnabledForAndroid", true}};
    nlohmann::json configs = nlohmann::json::array();
    for (const auto& [key, value] :
         std::vector<std::pair<std::string, std::string>>{{"SubscriptionEnabled", "true"},
                                                          {"LimitedTimeOfferEnabled", "true"},
                                                          {"LimitedTimeOfferOpenLevel", "12"},
                                                          {"LimitedTimeOfferStartTime", std::to_string(now - 3600)},
                                                          {"LimitedTimeOfferEndTime", std::to_string(now + 7 * 86400)},
                                                          {"TournamentOpenLevel", "100"},
                                                          {"SagaChestEnabled", "false"}})
        configs.push_back({{"Key", key}, {"Value", value}});
    const nlohmann::json config2 = {{"DataVersion", 3},
                                    {"Items",
                                     {{{"Conditions", {{"Conditions", {condition}}}},
                                       {"Configs", {{"Configs", configs}}},
                                       {"LogicalOperator", 0},
                                       {"UniqueId", "offers"}}}}};
    PublishRemoteConfig(backend, {{"config_2", config2.dump()}});
    ASSERT_EQ(Run("SubscriptionAndLimitedOffer.txt", "--debug-console"), 0) << Errors();
    for (const char* name : {"subscription-monthly.png", "subscription-lifetime.png", "subscription-rewards.png",
                             "subscription-menu.png", "offer-cards.png", "offer-revealed.png", "offer-gathered.png",
                             "offer-rewards.png", "offer-buy-all.png", "offer-menu.png"})
        EXPECT_TRUE(Shot(name)) << name;
    engine::PlayerPrefs::Close();
    EXPECT_EQ(engine::PlayerPrefs::GetInt("inventory_NoAds"), 1) << "the monthly subscription grants no-ads";
    const nlohmann::json offer =
        nlohmann::json::parse(engine::PlayerPrefs::GetString("LimitedTimeOfferPersistedData"), nullptr, false);
    ASSERT_TRUE(offer.is_object());
    EXPECT_EQ(offer["OpenedCardIndices"], nlohmann::json({2, 0, 4}));
    EXPECT_EQ(offer["BoughtBundleIndices"], nlohmann::json({0}));
}

// Levels 1 and 2 won, the x2 offer without fill (the toast) and then with a
// rewarded ad watched to the end, a purchase bought and one deferred then
// approved, ending on the menu with every coin counted once.
TEST_F(HostGameRoadTest, AdsAndPurchasesPayOnceOnTheFirstLevelsAndTheMenu) {
    ASSERT_EQ(Run("AdsAndPurchases.txt", "--debug-console"), 0) << Errors();
    for (const char* name : {"ads-no-fill.png", "ads-rewarded.png", "ads-doubled.png", "purchase-dialog.png",
                             "purchase-bought.png", "purchase-pending.png", "ads-and-purchases-menu.png"})
        EXPECT_TRUE(Shot(name)) << name;
    engine::PlayerPrefs::Close();
    EXPECT_EQ(engine::PlayerPrefs::GetInt("inventory_Currency1"), 3630);
    EXPECT_TRUE(sdk::StoreSdk::Account().empty()) << "both coin packs were finished";
}

// Level 5 with one life and 1500 coins: lost on moves, the offer declined
// twice, the lives screen refills the five lives for the 1500 coins and the
// level starts again and is won; the shop sells coin_1 on the menu, and at
// level 37 (after the day's login calendar) gives its one free skip-ad ticket.
TEST_F(HostGameRoadTest, ALostLevelCostsALifeTheLivesScreenRefillsAndTheShopSellsCoins) {
    ASSERT_EQ(Run("LivesAndShop.txt", "--debug-console"), 0) << Errors();
    for (const char* name :
         {"lives-offer.png", "lives-offer-warning.png", "lives-screen.png", "lives-menu.png", "shop.png",
          "shop-dialog.png", "shop-bought.png", "lives-and-shop-menu.png", "shop-free-ticket.png",
          "shop-free-ticket-flight.png", "shop-free-ticket-claimed.png", "shop-after-free-ticket.png"})
        EXPECT_TRUE(Shot(name)) << name;
    engine::PlayerPrefs::Close();
    // 1010 and the login calendar's 50 at level 37.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("inventory_Currency1"), 1060);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("inventory_SkipAdTicket"), 1) << "one free ticket, claimed once";
    EXPECT_EQ(engine::PlayerPrefs::GetInt("FreeSkipAdTicketClaimed"), 1);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("inventory_Life"), 5);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("LifeBorrowRecord"), 0);
    EXPECT_TRUE(sdk::StoreSdk::Account().empty()) << "the coin pack was finished";
}

// The race and the balloon run switched on by the remote configuration
// served beside the script: the win that reaches the race's open level
// opens its intro, the free join shows the leaderboard; the balloon intro
// follows, its start fills the crowd and the track shows the run.
TEST_F(HostGameRoadTest, TheWinThatReachesTheRaceOpensItsIntroAndThenTheBalloonRunStarts) {
    PublishScriptDocument(backend, "RaceAndBalloons.json");
    ASSERT_EQ(Run("RaceAndBalloons.txt", "--debug-console"), 0) << Errors();
    for (const char* name :
         {"race-level16.png", "race-level16-won.png", "race-intro.png", "race-leaderboard.png", "balloons-intro.png",
          "balloons-start.png", "balloons-scroll-in.png", "balloons-track.png", "race-menu.png"})
        EXPECT_TRUE(Shot(name)) << name;
    EXPECT_EQ(StoredInt("LevelRaceEnterCount"), 1);
    EXPECT_EQ(StoredInt("WinStreakEventFirstIntroPopupShowed"), 1);
}

// The streak features switched on by the remote configuration served beside
// the script: level 9 won by taps; at level 10, where hypercharge opens, the
// menu shows its information screen after the tournament's intro, then the
// Christmas event's screen; Hyper Strike (open from 10 by the script's
// document) has counted the win.
TEST_F(HostGameRoadTest, StreakFeaturesSwitchedOnRemotelyShowTheirScreensAfterAWin) {
    if (!engine::Application::IsDevelopmentBuild()) GTEST_SKIP() << "a release build has no debug console";
    PublishScriptDocument(backend, "StreakFeatures.json");
    ASSERT_EQ(Run("StreakFeatures.txt", "--debug-console"), 0) << Errors();
    for (const char* name :
         {"streak-level9-won.png", "streak-hypercharge-info.png", "streak-seasonal-screen.png", "streak-menu.png"})
        EXPECT_TRUE(Shot(name)) << name;
    // Never written, or 0: the win of level 9 comes before the open level.
    EXPECT_LE(StoredInt("HyperChargeWinCount"), 0);
    EXPECT_EQ(StoredInt("HyperstrikeCurrentStreak"), 1);
}

// The Christmas event switched on by remote configuration: its screen in
// the level-10 menu's flow, the hat countdown of level 10 played by taps,
// its win collecting hats on the plate and on the menu's button.
TEST_F(HostGameRoadTest, TheChristmasEventShowsItsScreenCountsDownAndCollectsHats) {
    if (!engine::Application::IsDevelopmentBuild()) GTEST_SKIP() << "a release build has no debug console";
    PublishScriptDocument(backend, "SeasonalEvent.json");
    ASSERT_EQ(Run("SeasonalEvent.txt", "--debug-console"), 0) << Errors();
    for (const char* name : {"seasonal-screen.png", "seasonal-menu.png", "seasonal-countdown.png", "seasonal-won.png",
                             "seasonal-collected.png", "seasonal-rest.png"})
        EXPECT_TRUE(Shot(name)) << name;
}

// Hyper Strike switched on from level 15 with a target of one win by the
// remote configuration served beside the script: the win of level 15 fills
// the button and opens the activation screen, the Play button lights up; in
// level 16 the sixth walk fires the gun and the seventh wins, counting a
// second win.
TEST_F(HostGameRoadTest, TheWinThatActivatesHyperStrikeLightsThePlayButtonAndTheSixthWalkFiresTheGun) {
    if (!engine::Application::IsDevelopmentBuild()) GTEST_SKIP() << "a release build has no debug console";
    const nlohmann::json document =
        nlohmann::json::parse(ReadFile(std::filesystem::path(QUORLIN_HOST_SCRIPTS) / "HyperStrike.json"));
    nlohmann::json values = nlohmann::json::object();
    for (const auto& [key, value] : document.items()) values[key] = value.dump();
    PublishRemoteConfig(backend, values);
    ASSERT_EQ(Run("HyperStrike.txt", "--debug-console"), 0) << Errors();
    for (const char* name : {"hyperstrike-activation.png", "hyperstrike-menu-active.png", "hyperstrike-info.png",
                             "hyperstrike-gun-charged.png", "hyperstrike-gun-aimed.png",
                             "hyperstrike-gun-after-shot.png", "hyperstrike-level16-won.png"})
        EXPECT_TRUE(Shot(name)) << name;
    EXPECT_EQ(StoredInt("HyperstrikeCurrentStreak"), 2);
}

// Levels 10, 12 and 13 from the debug console, each started from the menu
// through the pre-level screen: the swap lesson through the bar, a win, the
// teleport lesson; each use spends one booster. At 13 Extra Moves is chosen
// and spent, and the level starts with three more moves, and three more from
// the win streak of level 10 (the pre-level screen's panel shows it).
TEST_F(HostGameRoadTest, TheBoosterLessonsOfLevelsTenAndTwelveAreFollowedThroughTheBar) {
    ASSERT_EQ(Run("Boosters.txt", "--debug-console"), 0) << Errors();
    for (const char* name : {"boosters-prelevel-10.png", "boosters-bar.png", "boosters-swap-chosen.png",
                             "boosters-swapped.png", "boosters-level10-won.png", "boosters-teleport-lesson.png",
                             "boosters-teleported.png", "boosters-prelevel-13.png", "boosters-extra-moves.png"})
        EXPECT_TRUE(Shot(name)) << name;
    engine::PlayerPrefs::Close();
    EXPECT_EQ(engine::PlayerPrefs::GetInt("SwapTutorialShown"), 1);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("TutorialShown"), 1);
    // Two swaps held, one spent, and the chest of level 10 opened in the menu after its win gave one.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("inventory_Booster1"), 2);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("inventory_Booster2"), 1);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("inventory_PreBooster1", -1), 0) << "the one a new player holds, spent";
    EXPECT_EQ(engine::PlayerPrefs::GetInt("PreBoosterScreenTutorialShowed1"), 1)
        << "the free swap's lesson at 10 (beside the win-streak panel)";
    EXPECT_EQ(engine::PlayerPrefs::GetString("WinStreakPreBoosterPersistedData"), R"({"progressCount":1})")
        << "the win of level 10; the levels after it were chosen on the console";
}

// Levels 3 and 5 from the debug console: each walking lesson step by step (a
// cell that is not the step's sends nobody), then the level won by the walk
// left after it.
TEST_F(HostGameRoadTest, TheWalkingLessonsOfLevelsThreeAndFiveLeadToTheirWins) {
    ASSERT_EQ(Run("WalkingLessons.txt", "--debug-console"), 0) << Errors();
    for (const char* name : {"lessons-level3.png", "lessons-level3-round.png", "lessons-level5.png",
                             "lessons-level5-aside.png", "lessons-level5-clear.png", "lessons-level5-won.png"})
        EXPECT_TRUE(Shot(name)) << name;
    engine::PlayerPrefs::Close();
    EXPECT_EQ(engine::PlayerPrefs::GetInt("TutorialShown"), 0) << "only level 12's lesson ends them all";
}

// The star collection switched on by a remote document: at level 12 the
// menu offers the slot's event (intro, list of steps); a Hard win at level
// 12 collects 30 stars that fly to the menu's bar, which fills the first step
// and part of the second, and the first step's coins wait on the reward screen.
TEST_F(HostGameRoadTest, AWinsStarsFlyToTheMenusBarAndTheCompletedStepPaysOnTheRewardScreen) {
    if (!engine::Application::IsDevelopmentBuild()) GTEST_SKIP() << "a release build has no debug console";
    const nlohmann::json condition = {{"$type", "Modules.Utility.ConfigSystem.Conditions.PlatformCondition, Quorlin"},
                                      {"EnabledForAndroid", true}};
    const nlohmann::json config2 = {
        {"DataVersion", 3},
        {"Items",
         {{{"Conditions", {{"Conditions", {condition}}}},
           {"Configs", {{"Configs", {{{"Key", "StarCollectionEnabled"}, {"Value", "true"}}}}}},
           {"LogicalOperator", 0},
           {"UniqueId", "star-collection"}}}}};
    PublishRemoteConfig(backend, {{"config_2", config2.dump()}});
    ASSERT_EQ(Run("StarCollection.txt", "--debug-console"), 0) << Errors();
    for (const char* name : {"star-collection-intro.png", "star-collection-steps.png", "star-collection-menu.png",
                             "star-collection-level-complete.png", "star-collection-flying.png",
                             "star-collection-reward.png", "star-collection-after.png"})
        EXPECT_TRUE(Shot(name)) << name;
}

// Special offers, the free chest and the banner switched on for every player
// of this platform by a remote document: level 10 won by taps with the
// banner at the bottom, the no-ads offer popping up on the menu after the win
// and bought through the store's dialog (the banner goes), the free chest's
// introduction and its first chest from the shop.
TEST_F(HostGameRoadTest, TheNoAdsOfferBoughtAfterAWinTakesTheBannerAndTheShopGivesTheFreeChest) {
    if (!engine::Application::IsDevelopmentBuild()) GTEST_SKIP() << "a release build has no debug console";
    const nlohmann::json condition = {{"$type", "Modules.Utility.ConfigSystem.Conditions.PlatformCondition, Quorlin"},
                                      {"EnabledForAndroid", true}};
    nlohmann::json configs = nlohmann::json::array();
    for (const char* key :
         {"SpecialOfferAutoPopUpEnabled", "FreeChestEnabled", "BannerEnabled", "NoAdsStructureEnabled"})
        configs.push_back({{"Key", key}, {"Value", "true"}});
    const nlohmann::json config2 = {{"DataVersion", 3},
                                    {"Items",
                                     {{{"Conditions", {{"Conditions", {condition}}}},
                                       {"Configs", {{"Configs", configs}}},
                                       {"LogicalOperator", 0},
                                       {"UniqueId", "offers-and-banner"}}}}};
    PublishRemoteConfig(backend, {{"config_2", config2.dump()}});
    ASSERT_EQ(Run("OffersAndBanner.txt", "--debug-console"), 0) << Errors();
    for (const char* name : {"offers-banner-game.png", "offers-special-offer.png", "offers-free-chest-intro.png",
                             "offers-no-banner.png", "offers-shop.png", "offers-free-chest.png"})
        EXPECT_TRUE(Shot(name)) << name;
    engine::PlayerPrefs::Close();
    EXPECT_EQ(engine::PlayerPrefs::GetString("BoughtSpecialOffers"), "[true,false,false,false,false,false,false]");
    EXPECT_EQ(engine::PlayerPrefs::GetInt("inventory_NoAds"), 1);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("ShopFreeOpenClaimed"), 1);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("FreeChestIntroScreenShown"), 1);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("LastFreeChestIndex"), 0);
}

// The program killed at each step of a purchase of coin_1 (1000 coins on the
// 100 a new player has): the next start grants an approved purchase once and
// finishes it; a purchase killed before the store heard of it grants nothing.
class HostPurchaseKillTest : public HostGameRoadTest, public ::testing::WithParamInterface<const char*> {
protected:
    int StoredCoins() {
        engine::PlayerPrefs::Close();
        const int coins = engine::PlayerPrefs::GetInt("inventory_Currency1", 100);
        engine::PlayerPrefs::Close();
        return coins;
    }
};

TEST_P(HostPurchaseKillTest, TheNextStartGrantsTheApprovedPurchaseOnce) {
    const std::string point = GetParam();
    const bool approved = point != "iap-track-written";
    const int expected = approved ? 1100 : 100;
    ::setenv("QUORLIN_KILL_AT", point.c_str(), 1);
    const int killed = Run("PurchaseKilled.txt", "--debug-console");
    ::unsetenv("QUORLIN_KILL_AT");
    EXPECT_EQ(killed, 128 + SIGKILL) << "killed at " << point << "\n" << Errors();
    std::vector<int> coins;
    for (int start = 0; start < 2; ++start) {
        ASSERT_EQ(Run("PurchaseNextStart.txt"), 0) << Errors();
        coins.push_back(StoredCoins());
    }
    EXPECT_EQ(coins, (std::vector<int>{expected, expected})) << point;
    EXPECT_TRUE(sdk::StoreSdk::Account().empty()) << "the purchase is finished at the store";
}

INSTANTIATE_TEST_SUITE_P(EachStep, HostPurchaseKillTest,
                         ::testing::Values("iap-track-written", "iap-before-grant-commit", "iap-grant-committed",
                                           "iap-before-store-finish"),
                         [](const auto& param) {
                             std::string name = param.param;
                             std::erase(name, '-');
                             return name;
                         });

// The program killed at each store of the lives (the borrow at a level's
// start, its return at the win, a regenerated life, a coin refill), just
// before and just after it reaches the file: the next start has exactly the
// lives and coins the rules give, the same at a second start.
struct LivesKill {
    const char* point;
    int lives, coins;
};

void PrintTo(const LivesKill& k, std::ostream* os) { *os << k.point; }

class HostLivesKillTest : public HostGameRoadTest, public ::testing::WithParamInterface<LivesKill> {
protected:
    std::pair<int, int> StoredLivesAndCoins() {
        engine::PlayerPrefs::Close();
        const std::pair<int, int> stored{engine::PlayerPrefs::GetInt("inventory_Life", 5),
                                         engine::PlayerPrefs::GetInt("inventory_Currency1", 100)};
        engine::PlayerPrefs::Close();
        return stored;
    }
};

TEST_P(HostLivesKillTest, TheNextStartHasTheLivesAndCoinsTheRulesGive) {
    const LivesKill& k = GetParam();
    ::setenv("QUORLIN_KILL_AT", k.point, 1);
    const int killed = Run("LivesKilled.txt", "--debug-console");
    ::unsetenv("QUORLIN_KILL_AT");
    ASSERT_EQ(killed, 128 + SIGKILL) << "killed at " << k.point << "\n" << Errors();
    for (int start = 0; start < 2; ++start) {
        ASSERT_EQ(Run("LivesNextStart.txt"), 0) << Errors();
        EXPECT_EQ(StoredLivesAndCoins(), std::make_pair(k.lives, k.coins)) << k.point << ", start " << start + 1;
    }
    engine::PlayerPrefs::Close();
    EXPECT_EQ(engine::PlayerPrefs::GetInt("LifeBorrowRecord", 0), 0);
}

INSTANTIATE_TEST_SUITE_P(
    EachStore, HostLivesKillTest,
    ::testing::Values(
        // The borrow: not stored, the three lives stay; stored, the level left
        // by the kill has lost its life.
        LivesKill{"life-before-borrow-commit", 3, 1500}, LivesKill{"life-borrow-committed", 2, 1500},
        // The return, after the win was marked: the life comes back either way
        // (the level's coins come after the lives' return).
        LivesKill{"life-before-return-commit", 3, 1500}, LivesKill{"life-return-committed", 3, 1500},
        // The regenerated life: the next start's tick gives it when the kill took it.
        LivesKill{"life-before-tick-commit", 4, 1510}, LivesKill{"life-tick-committed", 4, 1510},
        // The refill: coins and lives together or not at all.
        LivesKill{"life-before-refill-commit", 1, 1510}, LivesKill{"life-refill-committed", 5, 310}),
    [](const auto& param) {
        std::string name = param.param.point;
        std::erase(name, '-');
        return name;
    });

// "config_2" with one rule group `id` setting these keys for every player of
// this platform.
void PublishConfigValues(const test::TestBackend& backend, const std::string& id,
                         const std::vector<std::pair<std::string, std::string>>& values) {
    const nlohmann::json condition = {{"$type", "Modules.Utility.ConfigSystem.Conditions.PlatformCondition, Quorlin"},
                                      {"EnabledForAndroid", true}};
    nlohmann::json configs = nlohmann::json::array();
    for (const auto& [key, value] : values) configs.push_back({{"Key", key}, {"Value", value}});
    const nlohmann::json config2 = {{"DataVersion", 3},
                                    {"Items",
                                     {{{"Conditions", {{"Conditions", {condition}}}},
                                       {"Configs", {{"Configs", configs}}},
                                       {"LogicalOperator", 0},
                                       {"UniqueId", id}}}}};
    PublishRemoteConfig(backend, {{"config_2", config2.dump()}});
}

// Daily play from level 7 on features switched on by the remote
// configuration: level 6 set through the debug console, a win by taps, the
// menu's calendar on day 1 and its claim, which stores the claimed day and
// pays the day's coins; then the wheel's introduction, the day's quests from
// their button with a rewarded star bonus, the wheel opened from its button
// and a spin for a rewarded advertisement ending on its prize.
TEST_F(HostGameRoadTest, TheCalendarOpensOnTheFirstMenuVisitAtLevelSeven) {
    if (!engine::Application::IsDevelopmentBuild()) GTEST_SKIP() << "a release build has no debug console";
    PublishConfigValues(backend, "daily-play", {{"FortuneWheel_IsEnabled", "true"}, {"FortuneWheel_OpenLevel", "7"}});
    ASSERT_EQ(Run("DailyPlay.txt", "--debug-console"), 0) << Errors();
    for (const char* name :
         {"daily-reward-calendar.png", "daily-reward-claim.png", "daily-reward-menu.png", "daily-reward-after.png",
          "daily-quest-screen.png", "daily-quest-bonus.png", "wheel-intro.png", "wheel-button.png", "wheel-screen.png",
          "wheel-spinning.png", "wheel-prize.png"})
        EXPECT_TRUE(Shot(name)) << name;
    EXPECT_EQ(StoredInt("LastClaimedDailyRewardIndex"), 0);
    EXPECT_NE(StoredText("DailyQuestPersistedData").find("\"RewardedUsed\":1"), std::string::npos)
        << StoredText("DailyQuestPersistedData");
    EXPECT_GT(StoredInt("DailyRewardLastClaimDate"), 0);
    EXPECT_EQ(StoredInt("FortuneWheelIntroScreenShown"), 1);
    EXPECT_EQ(StoredInt("FortuneWheelRewardedResultIndex"), 1) << "one rewarded spin";
}

#endif

}  // namespace
}  // namespace quorlin::host
