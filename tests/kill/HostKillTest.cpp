// The built program is killed (SIGKILL) at random instants while it plays
// levels on one data folder, and started again each time. After every kill
// the store must pass SQLite's integrity check, the level index must never
// go back, and the coins must never be below what the won levels gave.
//
//   QUORLIN_KILL_COUNT   kills of the run (default 20)
//   QUORLIN_TEST_SEED    replays a run: the kill instants follow from it
//   QUORLIN_TEST_TIME_SCALE  stretches the span of the kill instants and the
//                        bound of the last start on a slow machine
//
// The figures of the run (kills, restarts that continued, values lost,
// unreadable stores) are printed at the end.
#include <gtest/gtest.h>

#include <fmt/format.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <random>
#include <thread>

#include "engine/ContentBundle.h"
#include "engine/Paths.h"
#include "game/Game/Level.h"
#include "game/Modules/Utility/Inventory/InventoryHelper.h"
#include "game/Modules/Utility/Inventory/InventoryPersistence.h"
#include "game/Modules/Utility/Level/LevelHelper.h"
#include "game/Modules/Utility/Level/LevelsInfoData.h"
#include "tests/support/BackendFixture.h"
#include "tests/support/RealTime.h"
#include "tests/support/TestSeed.h"

namespace quorlin {
namespace {
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

std::string ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// What the store holds, read as the next start reads it.
struct Stored {
    bool readable = false;
    std::string check;  // "ok", or what the integrity check or the open said
    int level = 1;
    int coins = 0;
};

Stored ReadStore(const fs::path& file, int defaultCoins) {
    Stored out;
    out.coins = defaultCoins;
    if (!fs::exists(file)) {
        out.readable = true;
        out.check = "ok";
        return out;
    }
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        out.check = db ? sqlite3_errmsg(db) : "cannot open";
        sqlite3_close(db);
        return out;
    }
    sqlite3_busy_timeout(db, 5000);
    sqlite3_stmt* q = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA integrity_check;", -1, &q, nullptr) == SQLITE_OK) {
        out.check.clear();
        while (sqlite3_step(q) == SQLITE_ROW) {
            if (!out.check.empty()) out.check += "; ";
            out.check += reinterpret_cast<const char*>(sqlite3_column_text(q, 0));
        }
    } else {
        out.check = sqlite3_errmsg(db);
    }
    sqlite3_finalize(q);
    out.readable = out.check == "ok";
    const std::string levelKey = LevelHelper::PersistedTypes::MainLevelIndex.Key;
    const std::string coinKey = InventoryPersistence::GetKeyForType(InventoryItemType::Currency1);
    if (out.readable &&
        sqlite3_prepare_v2(db, "SELECT key, ival FROM prefs WHERE key IN (?1, ?2);", -1, &q, nullptr) == SQLITE_OK) {
        sqlite3_bind_text(q, 1, levelKey.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(q, 2, coinKey.c_str(), -1, SQLITE_TRANSIENT);
        while (sqlite3_step(q) == SQLITE_ROW) {
            const std::string key = reinterpret_cast<const char*>(sqlite3_column_text(q, 0));
            (key == levelKey ? out.level : out.coins) = sqlite3_column_int(q, 1);
        }
        sqlite3_finalize(q);
    }
    sqlite3_close(db);
    return out;
}

// The coins each level gives when won, from the shipped levels: a normal
// level gives its file's "rewardCoins"; other kinds count nothing here, so
// that the sum is a floor of what a player must have.
std::map<int, int> LevelCoins() {
    std::map<int, int> coins;
    const fs::path content = engine::Paths::FindShippedFolder("resources") / "AddressableContent";
    for (const auto& entry : fs::recursive_directory_iterator(content)) {
        if (entry.path().extension() != ".bundle") continue;
        std::string error;
        const auto bundle = engine::ContentBundle::Parse(ReadFile(entry.path()), error);
        if (!bundle) continue;
        for (const auto& [name, text] : bundle->Assets) {
            const auto slash = name.rfind("/level");
            if (slash == std::string::npos || !name.ends_with(".txt")) continue;
            const int index = std::atoi(name.c_str() + slash + 6);
            const auto level = Level::Parse(text, error);
            if (level && level->levelType == LevelType::Normal) coins[index] = level->rewardCoins;
        }
    }
    return coins;
}

class HostKillTest : public test::BackendFixture {
protected:
    void SetUp() override {
        BackendFixture::SetUp();
        std::filesystem::remove(DataDir() / "settings.json");
        _runDir = DataDir() / "run";
        fs::create_directories(_runDir);
        const test::CertificateSet& certs = test::TestCertificates();
        ::setenv("QUORLIN_BACKEND_URL", backend.Url().c_str(), 1);
        ::setenv("QUORLIN_BACKEND_CA", certs.CaFile.c_str(), 1);
        ::setenv("QUORLIN_CLIENT_CERT", certs.ClientP12.c_str(), 1);
        ::setenv("QUORLIN_CLIENT_CERT_PASSWORD", certs.Password.c_str(), 1);
        ::setenv("SDL_VIDEODRIVER", "dummy", 1);
    }
    void TearDown() override {
        for (const char* name : {"QUORLIN_BACKEND_URL", "QUORLIN_BACKEND_CA", "QUORLIN_CLIENT_CERT",
                                 "QUORLIN_CLIENT_CERT_PASSWORD", "SDL_VIDEODRIVER"})
            ::unsetenv(name);
        BackendFixture::TearDown();
    }

    // A script that plays `levels` levels from `level` on: each is won
    // through the debug console once its board shows, then the next is
    // loaded. Starts below the saga start come to the Game scene, later ones
    // to the Menu.
    fs::path Script(int level, int levels, bool quit) {
        // The debug console starts once the configuration is read, which may
        // come a moment after the Menu shows: the first option waits for it.
        std::string text = level < kSagaStartLevel ? "expect-scene Game within 90\n"
                                                   : "expect-scene Menu within 90\ndebug LoadGame within 60\n";
        for (int n = level; n < level + levels; ++n) {
            text += fmt::format("expect-text GameHud/TopBar/LevelText \"Level {}\" within 60\n", n);
            text += "wait 0.5\ndebug Win\nwait 0.5\n";
            if (n + 1 < level + levels) text += "debug LoadGame\n";
        }
        if (quit) text += "quit\n";
        const fs::path file = _runDir / "kill-script.txt";
        std::ofstream(file, std::ios::trunc) << text;
        return file;
    }

    // Starts the program; answers its process id.
    pid_t Start(const fs::path& script) {
        const pid_t child = fork();
        if (child != 0) return child;
        if (chdir(_runDir.c_str()) != 0) _exit(126);
        const std::string out = (_runDir / "host-output.txt").string();
        FILE* log = std::fopen(out.c_str(), "a");
        if (log) {
            dup2(fileno(log), STDOUT_FILENO);
            dup2(fileno(log), STDERR_FILENO);
        }
        const std::string dataDir = DataDir().string();
        const std::string scriptFile = script.string();
        execl(QUORLIN_HOST_PROGRAM, QUORLIN_HOST_PROGRAM, "--headless", "--debug-console", "--data-dir",
              dataDir.c_str(), "--script", scriptFile.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }

    // Waits up to `limit` for the program to end by itself; then kills it.
    // Answers whether it was killed, and its exit code otherwise.
    bool RunFor(pid_t child, std::chrono::milliseconds limit, int& exitCode) {
        const auto end = Clock::now() + limit;
        int status = 0;
        while (Clock::now() < end) {
            if (waitpid(child, &status, WNOHANG) == child) {
                exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
                return false;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        kill(child, SIGKILL);
        waitpid(child, &status, 0);
        if (WIFEXITED(status)) {  // it ended between the last look and the kill
            exitCode = WEXITSTATUS(status);
            return false;
        }
        return true;
    }

    int BrokenFiles() const {
        int n = 0;
        for (const auto& entry : fs::directory_iterator(DataDir()))
            n += entry.path().filename().string().find(".broken-") != std::string::npos;
        return n;
    }

    static constexpr int kSagaStartLevel = 3;
    fs::path _runDir;
};

TEST_F(HostKillTest, KilledAtRandomInstantsTheProgramLosesNoProgress) {
    const char* countText = std::getenv("QUORLIN_KILL_COUNT");
    const int kills = countText && *countText ? std::atoi(countText) : 20;
    const uint64_t seed = test::PickTestSeed();
    std::printf("kill test: %d kills, seed %llu (QUORLIN_TEST_SEED replays it)\n", kills,
                static_cast<unsigned long long>(seed));
    std::mt19937_64 random(seed);
    // Most kills fall while levels are played; some during the start, while
    // the store opens and checks itself. A slow machine stretches the span.
    std::uniform_int_distribution<int64_t> instant(100, test::ScaledWallTime(std::chrono::milliseconds(9000)).count());

    const std::map<int, int> levelCoins = LevelCoins();
    ASSERT_FALSE(levelCoins.empty());
    const int startCoins = InventoryHelper::GetDefaultValue(InventoryItemType::Currency1);
    const auto floorOfCoins = [&](int level) {
        int coins = startCoins;
        for (const auto& [index, reward] : levelCoins)
            if (index < level) coins += reward;
        return coins;
    };
    const fs::path store = DataDir() / "prefs.sqlite";

    int delivered = 0, starts = 0, continued = 0, lost = 0, unreadable = 0, endedByItself = 0;
    int highest = 1;
    Stored last = ReadStore(store, startCoins);
    const auto check = [&](const char* when) {
        const Stored now = ReadStore(store, startCoins);
        const bool readable = now.readable && BrokenFiles() == 0;
        const bool kept = readable && now.level >= highest && now.coins >= floorOfCoins(now.level);
        EXPECT_TRUE(readable) << when << ": " << now.check << ", broken files " << BrokenFiles();
        EXPECT_GE(now.level, highest) << when << ": the level index went back";
        EXPECT_GE(now.coins, floorOfCoins(now.level)) << when << ": " << now.coins << " coins at level " << now.level;
        unreadable += !readable;
        lost += readable && !kept;
        highest = std::max(highest, now.level);
        last = now;
        return readable && kept;
    };

    while (delivered < kills && !HasFatalFailure()) {
        const int before = highest;
        const auto wait = std::chrono::milliseconds(instant(random));
        int exitCode = 0;
        ++starts;
        const bool killed = RunFor(Start(Script(last.level, 40, true)), wait, exitCode);
        if (!killed) {
            ++endedByItself;
            ASSERT_EQ(exitCode, 0) << ReadFile(_runDir / "host-output.txt");
        }
        delivered += killed;
        const bool ok = check(killed ? "after a kill" : "after an end");
        continued += ok && highest >= before;
    }

    // A last start without a kill plays two more levels and quits: the
    // program goes on from where the kills left it.
    const int before = last.level;
    int exitCode = -1;
    ASSERT_FALSE(RunFor(Start(Script(before, 2, true)), test::ScaledWallTime(std::chrono::minutes(3)), exitCode))
        << "the last start did not end by itself\n"
        << ReadFile(_runDir / "host-output.txt");
    EXPECT_EQ(exitCode, 0) << ReadFile(_runDir / "host-output.txt");
    check("after the last start");
    EXPECT_EQ(last.level, before + 2);

    std::printf(
        "kill test figures: kills %d, starts %d, ended by themselves %d, restarts that continued %d, "
        "values lost %d, unreadable stores %d, level reached %d, coins %d\n",
        delivered, starts, endedByItself, continued, lost, unreadable, last.level, last.coins);
}

}  // namespace
}  // namespace quorlin
