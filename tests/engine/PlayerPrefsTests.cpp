/*
 * Tests the preference store against real files: what survives closing, a killed process, damaged
 * files, a folder without write access and a disk that is full. Nothing opens the store
 * explicitly; the first access after Close() does, so a read that follows Close() shows what is on
 * disk and not what was in memory. GetHealth() then tells how that opening went and whether writes
 * are failing. Damage is done to the files only while the store is closed.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <random>

#include "engine/Paths.h"
#include "engine/PlayerPrefs.h"
#include "tests/support/AppFixture.h"
#include "tests/support/ReadOnlyFolder.h"

namespace {
namespace fs = std::filesystem;
using engine::PlayerPrefs;
using Opening = engine::PlayerPrefs::Opening;
using quorlin::test::AppFixture;
using quorlin::test::ReadOnlyFolder;

// A file that is missing or cannot be opened reads as an empty string, so comparing it with
// expected content fails instead of throwing.
std::string ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteBytes(const fs::path& file, const std::string& bytes) {
    // The temporary stream is destroyed at the end of the statement, which flushes and closes the
    // file before anyone reads it. Truncating matters for shortened content, which would otherwise
    // keep its old tail.
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// Every file of a folder with its bytes.
std::map<std::string, std::string> FolderContents(const fs::path& dir) {
    std::map<std::string, std::string> out;
    // Keyed by the bare file name, so two snapshots compare equal only if no file was added,
    // removed or changed.
    for (const auto& entry : fs::directory_iterator(dir)) out[entry.path().filename()] = ReadBytes(entry.path());
    return out;
}

// A player's progress with enough entries that the file has many pages.
void StoreProgress(int level) {
    PlayerPrefs::SetInt("MainLevelIndex", level);
    PlayerPrefs::SetInt("inventory_Currency1", level * 10);
    // The letter follows from the index: record199 holds 100 times 'r', since 199 % 26 = 17 and
    // 'a' + 17 is 'r'.
    for (int i = 0; i < 200; ++i)
        PlayerPrefs::SetString("record" + std::to_string(i), std::string(100, static_cast<char>('a' + i % 26)));
}

// Sets values in a child process that is then killed without any orderly
// shutdown: what it set lies in the write-ahead log only.
void SetInAKilledProcess(const std::function<void()>& set) {
    // Closed before the fork, because an open SQLite connection must not be carried into a child
    // process. The child opens its own with its first set.
    PlayerPrefs::Close();
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        set();
        // Tells the parent that set() has returned; without it the kill could come before the
        // values were written.
        char byte = 1;
        (void)!write(ready[1], &byte, 1);
        // The child must never return from here: it would go on running the test in a second
        // process, or exit in an orderly way.
        for (;;) pause();
    }
    char byte = 0;
    // Blocks until the child's byte arrives.
    ASSERT_EQ(read(ready[0], &byte, 1), 1);
    // SIGKILL cannot be caught, so no destructor or exit handler of the child gets to close the
    // store.
    kill(child, SIGKILL);
    int status = 0;
    // Waits until the child is really gone, and with it its locks on the files, before the caller
    // opens the store again.
    waitpid(child, &status, 0);
    close(ready[0]);
    close(ready[1]);
    // Proves that the signal ended the child and that it did not exit by itself.
    ASSERT_TRUE(WIFSIGNALED(status));
}

class PlayerPrefsTest : public AppFixture {
protected:
    fs::path File() const { return DataDir() / "prefs.sqlite"; }
    fs::path Copy() const { return DataDir() / "prefs.backup.sqlite"; }
};

TEST_F(PlayerPrefsTest, TypedValuesSurviveReopening) {
    PlayerPrefs::SetInt("coins", 120);
    PlayerPrefs::SetFloat("volume", 0.25f);
    // The length is given because a plain literal would end at the zero byte inside it.
    PlayerPrefs::SetString("name", std::string("a\0b", 3));
    PlayerPrefs::SetString("empty", "");
    PlayerPrefs::Close();
    EXPECT_EQ(PlayerPrefs::GetInt("coins"), 120);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("volume"), 0.25f);
    EXPECT_EQ(PlayerPrefs::GetString("name"), std::string("a\0b", 3));
    // An empty string is a stored value and must not read like a key that was never set.
    ASSERT_TRUE(PlayerPrefs::GetStringOrNull("empty").has_value());
    EXPECT_FALSE(PlayerPrefs::GetStringOrNull("absent").has_value());
    EXPECT_TRUE(PlayerPrefs::HasKey("coins"));
    EXPECT_EQ(PlayerPrefs::GetHealth().opening, Opening::Fine);
}

// A value of another type is not converted: the read gives the caller's default. A set replaces
// the type together with the value, so after SetInt it is the string read that falls back.
TEST_F(PlayerPrefsTest, WrongTypeReadsDefaultAndSetReplacesType) {
    PlayerPrefs::SetString("k", "text");
    EXPECT_EQ(PlayerPrefs::GetInt("k", 7), 7);
    PlayerPrefs::SetInt("k", 3);
    PlayerPrefs::Close();
    EXPECT_EQ(PlayerPrefs::GetInt("k", 7), 3);
    EXPECT_EQ(PlayerPrefs::GetString("k", "d"), "d");
}

TEST_F(PlayerPrefsTest, DeleteKeyAndDeleteAllAreDurable) {
    PlayerPrefs::SetInt("a", 1);
    PlayerPrefs::SetInt("b", 2);
    PlayerPrefs::DeleteKey("a");
    PlayerPrefs::Close();
    EXPECT_FALSE(PlayerPrefs::HasKey("a"));
    EXPECT_TRUE(PlayerPrefs::HasKey("b"));
    PlayerPrefs::DeleteAll();
    PlayerPrefs::Close();
    EXPECT_FALSE(PlayerPrefs::HasKey("b"));
}

TEST_F(PlayerPrefsTest, ValueSetByAKilledProcessIsThere) {
    SetInAKilledProcess([] {
        PlayerPrefs::SetInt("MainLevelIndex", 42);
        PlayerPrefs::SetString("record", "{\"a\":1}");
    });
    EXPECT_EQ(PlayerPrefs::GetInt("MainLevelIndex"), 42);
    EXPECT_EQ(PlayerPrefs::GetString("record"), "{\"a\":1}");
}

// Thousands of sets pass the point where the log is copied into the file;
// the copy runs on the background connection, and a kill in the middle of
// it loses nothing.
TEST_F(PlayerPrefsTest, ManySetsAndAKillLoseNothing) {
    SetInAKilledProcess([] {
        for (int i = 1; i <= 3000; ++i) PlayerPrefs::SetInt("key" + std::to_string(i % 50), i);
    });
    // Each key holds the last i with i % 50 == k: key7 was last set at 2957, and key0 at 3000,
    // hence the 50 added in place of 0.
    for (int k = 0; k < 50; ++k) EXPECT_EQ(PlayerPrefs::GetInt("key" + std::to_string(k)), 2950 + (k == 0 ? 50 : k));
    EXPECT_EQ(PlayerPrefs::GetHealth().opening, Opening::Fine);
}

TEST_F(PlayerPrefsTest, ABrokenStoreIsKeptAsideAndComesBackFromTheLastGoodCopy) {
    enum class CopyState { Good, Missing, Broken };
    const auto garbage = [](std::string& bytes) {
        // A fixed seed gives the same garbage in each run, and the length of the file stays the
        // same.
        std::mt19937 random(17);
        for (char& c : bytes) c = static_cast<char>(random());
    };
    // Leaves the start of the file as it was and cuts off its later pages.
    const auto halve = [](std::string& bytes) { bytes.resize(bytes.size() / 2); };
    const auto empty = [](std::string& bytes) { bytes.clear(); };
    const struct {
        const char* what;
        std::function<void(std::string&)> damage;
        CopyState copy;
    } cases[] = {
        {"garbage, good copy", garbage, CopyState::Good},     {"garbage, no copy", garbage, CopyState::Missing},
        {"half, good copy", halve, CopyState::Good},          {"half, no copy", halve, CopyState::Missing},
        {"empty, good copy", empty, CopyState::Good},         {"empty, no copy", empty, CopyState::Missing},
        {"garbage, broken copy", garbage, CopyState::Broken},
    };
    const fs::path root = DataDir();
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case has its own folder: the clock gives the kept files the same name every time,
        // and leftovers of one case must not answer for the next.
        const fs::path dir = root / std::to_string(++n);
        fs::create_directories(dir);
        engine::Paths::SetDataDirOverride(dir);
        // The store must be closed once the folder has changed, so that the next set opens it in
        // the new one.
        PlayerPrefs::Close();
        StoreProgress(7);
        // The copy holds level 7. The later set of 8 is what tells a restored copy from the
        // original file.
        PlayerPrefs::Backup();
        PlayerPrefs::Close();  // waits for the copy
        ASSERT_TRUE(fs::exists(dir / "prefs.backup.sqlite"));
        PlayerPrefs::SetInt("MainLevelIndex", 8);  // after the copy: lost with the file
        PlayerPrefs::Close();
        if (c.copy == CopyState::Missing) fs::remove(dir / "prefs.backup.sqlite");
        if (c.copy == CopyState::Broken) WriteBytes(dir / "prefs.backup.sqlite", "not a database at all");
        // The damaged bytes stay at hand, to be compared with the file that is put aside.
        std::string bytes = ReadBytes(dir / "prefs.sqlite");
        c.damage(bytes);
        WriteBytes(dir / "prefs.sqlite", bytes);

        // Only errors logged by the coming opening may count.
        Logs().Clear();
        const bool restored = c.copy == CopyState::Good;
        // This first read opens the damaged store and so sets off the recovery. With a good copy
        // it gives 7, otherwise the default 1 passed here.
        EXPECT_EQ(PlayerPrefs::GetInt("MainLevelIndex", 1), restored ? 7 : 1);
        EXPECT_EQ(PlayerPrefs::GetString("record199"), restored ? std::string(100, 'r') : "");
        const auto health = PlayerPrefs::GetHealth();
        EXPECT_EQ(health.opening, restored ? Opening::RestoredFromBackup : Opening::StartedEmpty);
        // The manual clock's start: Monday 2026-01-05 12:00 UTC.
        EXPECT_EQ(health.keptFile, "prefs.sqlite.broken-20260105T120000Z");
        EXPECT_EQ(ReadBytes(dir / health.keptFile), bytes) << "the broken file is kept as it was";
        EXPECT_TRUE(Logs().Contains(health.keptFile, engine::LogLevel::Error)) << Logs().AllText();
        // A copy that proves unreadable is put aside under the same time stamp too, not
        // overwritten.
        if (c.copy == CopyState::Broken) {
            EXPECT_EQ(ReadBytes(dir / "prefs.backup.sqlite.broken-20260105T120000Z"), "not a database at all");
        }

        // The store works again from here.
        PlayerPrefs::SetInt("MainLevelIndex", 9);
        PlayerPrefs::Close();
        EXPECT_EQ(PlayerPrefs::GetInt("MainLevelIndex"), 9);
        // The health describes the latest opening, so the recovery no longer shows once the store
        // has been opened again.
        EXPECT_EQ(PlayerPrefs::GetHealth().opening, Opening::Fine);
        PlayerPrefs::Close();
    }
}

TEST_F(PlayerPrefsTest, AFolderThatCannotBeWrittenIsReadAndNothingPretendsToSave) {
    PlayerPrefs::SetInt("MainLevelIndex", 3);
    PlayerPrefs::Close();
    // Progress that lies in the write-ahead log only, as after a kill.
    SetInAKilledProcess([] { PlayerPrefs::SetInt("MainLevelIndex", 12); });
    // Taken while the store is closed and before the folder loses its write access; the killed
    // child's log is part of it.
    const auto before = FolderContents(DataDir());
    {
        ReadOnlyFolder readOnly(DataDir());
        // The main file still says 3. Getting 12 means that opening without write access also
        // reads the log.
        EXPECT_EQ(PlayerPrefs::GetInt("MainLevelIndex"), 12);
        EXPECT_EQ(PlayerPrefs::GetHealth().opening, Opening::ReadOnly);
        EXPECT_TRUE(Logs().Contains("cannot be written", engine::LogLevel::Error)) << Logs().AllText();
        PlayerPrefs::SetInt("MainLevelIndex", 13);
        EXPECT_EQ(PlayerPrefs::GetInt("MainLevelIndex"), 13) << "the run goes on with what it set";
        // Asking for a copy must leave no trace in the folder either; the comparison below would
        // show it.
        PlayerPrefs::Backup();
        PlayerPrefs::Close();
        // The 13 lived in memory only and went with Close().
        EXPECT_EQ(PlayerPrefs::GetInt("MainLevelIndex"), 12);
        PlayerPrefs::Close();
    }
    // Compared before the next read, which opens the store with write access and may change its
    // files.
    EXPECT_EQ(FolderContents(DataDir()), before) << "nothing was written where the values lie";
    EXPECT_EQ(PlayerPrefs::GetInt("MainLevelIndex"), 12);
    EXPECT_EQ(PlayerPrefs::GetHealth().opening, Opening::Fine);
}

// A write that fails (here: the file may not grow, as on a full disk) keeps
// the value in memory; the next set that succeeds writes it too.
TEST_F(PlayerPrefsTest, ValuesOfAFailedWriteAreWrittenWithTheNextGoodOne) {
    PlayerPrefs::SetInt("MainLevelIndex", 4);
    PlayerPrefs::SetInt("inventory_Currency1", 40);
    rlimit original{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &original), 0);
    // By default SIGXFSZ ends the process. Ignored, it lets the write return an error that the
    // store can handle.
    auto* oldHandler = signal(SIGXFSZ, SIG_IGN);
    rlimit full = original;
    // The limit is the present size of the log, so appending to it fails. Only the soft limit is
    // lowered, since an unprivileged process could not raise a lowered hard limit again.
    full.rlim_cur = static_cast<rlim_t>(fs::file_size(DataDir() / "prefs.sqlite-wal"));
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &full), 0);
    Logs().Clear();
    // Three changes in a row while nothing can be written, yet a single error is expected in the
    // log.
    PlayerPrefs::SetInt("MainLevelIndex", 5);
    PlayerPrefs::SetInt("inventory_Currency1", 55);
    PlayerPrefs::DeleteKey("absent");
    // Health and error count are taken while the limit holds but checked after it is lifted, since
    // it applies to every file this process writes, test output included.
    const auto failing = PlayerPrefs::GetHealth();
    const size_t errors = Logs().Count(engine::LogLevel::Error);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &original), 0);
    signal(SIGXFSZ, oldHandler);

    EXPECT_TRUE(failing.writesFailing);
    EXPECT_EQ(errors, 1u) << "one error per kind\n" << Logs().AllText();
    EXPECT_EQ(PlayerPrefs::GetInt("MainLevelIndex"), 5);
    // The first set that reaches the disk again; the two held values must go with it, as the reads
    // after Close() confirm.
    PlayerPrefs::SetInt("LevelName", 1);
    EXPECT_FALSE(PlayerPrefs::GetHealth().writesFailing);
    PlayerPrefs::Close();
    EXPECT_EQ(PlayerPrefs::GetInt("MainLevelIndex"), 5);
    EXPECT_EQ(PlayerPrefs::GetInt("inventory_Currency1"), 55);
    EXPECT_EQ(PlayerPrefs::GetInt("LevelName"), 1);
}

}  // namespace
