/*
 * Tests transactions of the preference store: sets and deletes made while a Transaction object
 * lives are saved together by Commit(), or taken back when it goes out of scope without one. Each
 * test starts from the two values written in SetUp() and checks first what reads give in memory,
 * then, after closing, what the file gives. The failure cases use a killed child process, a folder
 * without write access and a file size limit. They also keep apart single sets, which are held in
 * memory when a write fails, and transactions, which are refused whole.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <filesystem>
#include <functional>

#include "engine/PlayerPrefs.h"
#include "tests/support/AppFixture.h"
#include "tests/support/KilledChild.h"
#include "tests/support/ReadOnlyFolder.h"

namespace {
using engine::PlayerPrefs;
using quorlin::test::AppFixture;

// The store's files may not grow while it lives, as on a full disk.
class FullDisk {
public:
    // The log must exist already, since its present size becomes the limit: from then on appending
    // to it fails. The ignored signal would otherwise end the process at the first such write. The
    // limit applies to the whole process, so keep the object's life short.
    explicit FullDisk(const std::filesystem::path& wal) {
        getrlimit(RLIMIT_FSIZE, &_original);
        _handler = signal(SIGXFSZ, SIG_IGN);
        rlimit full = _original;
        full.rlim_cur = static_cast<rlim_t>(std::filesystem::file_size(wal));
        setrlimit(RLIMIT_FSIZE, &full);
    }
    ~FullDisk() {
        // The limit goes first, so that the signal is still ignored as long as a write can run
        // into it.
        setrlimit(RLIMIT_FSIZE, &_original);
        signal(SIGXFSZ, _handler);
    }

private:
    rlimit _original{};
    void (*_handler)(int) = nullptr;
};

class PlayerPrefsTransactionTest : public AppFixture {
protected:
    // These sets stand outside any transaction, so they are the state that a taken-back one
    // returns to. They also leave the store open with a log on disk, which FullDisk needs.
    void SetUp() override {
        AppFixture::SetUp();
        PlayerPrefs::SetInt("coins", 100);
        PlayerPrefs::SetString("record", "old");
    }
    // What the file holds, as the next run reads it.
    void Reopen() { PlayerPrefs::Close(); }
};

TEST_F(PlayerPrefsTransactionTest, CommittedSetsAreInTheFileTogether) {
    {
        PlayerPrefs::Transaction t;
        PlayerPrefs::SetInt("coins", 600);
        PlayerPrefs::SetString("granted", "[\"tx\"]");
        PlayerPrefs::DeleteKey("record");
        EXPECT_TRUE(PlayerPrefs::InTransaction());
        EXPECT_EQ(PlayerPrefs::GetInt("coins"), 600) << "reads see the open transaction";
        // After a successful commit the end of the scope takes nothing back.
        EXPECT_TRUE(t.Commit());
    }
    EXPECT_FALSE(PlayerPrefs::InTransaction());
    Reopen();
    EXPECT_EQ(PlayerPrefs::GetInt("coins"), 600);
    EXPECT_EQ(PlayerPrefs::GetString("granted"), "[\"tx\"]");
    EXPECT_FALSE(PlayerPrefs::HasKey("record"));
}

TEST_F(PlayerPrefsTransactionTest, ATransactionEndedWithoutCommitTakesEverythingBack) {
    {
        PlayerPrefs::Transaction t;
        PlayerPrefs::SetInt("coins", 600);
        // Set twice on purpose: taking back must lead to the 100 from before the transaction, not
        // to the 600 in between.
        PlayerPrefs::SetInt("coins", 700);
        PlayerPrefs::SetString("granted", "x");
        PlayerPrefs::DeleteKey("record");
    }
    // Memory is checked before the file: a store that undid only one of them would pass half of
    // these lines.
    EXPECT_EQ(PlayerPrefs::GetInt("coins"), 100);
    EXPECT_FALSE(PlayerPrefs::HasKey("granted"));
    EXPECT_EQ(PlayerPrefs::GetString("record"), "old");
    Reopen();
    EXPECT_EQ(PlayerPrefs::GetInt("coins"), 100);
    EXPECT_FALSE(PlayerPrefs::HasKey("granted"));
    EXPECT_EQ(PlayerPrefs::GetString("record"), "old");
    // The store goes on as before.
    PlayerPrefs::SetInt("coins", 5);
    Reopen();
    EXPECT_EQ(PlayerPrefs::GetInt("coins"), 5);
}

TEST_F(PlayerPrefsTransactionTest, NestedTransactionsJoinOrTakeBackTheirOwnChanges) {
    struct Case {
        const char* name;
        bool innerCommits;
        bool outerCommits;
        int coins;      // after both ended, and in the file
        bool hasInner;  // the key the inner transaction set
    };
    // An inner commit only joins the outer transaction, so in the third case the outer one takes
    // back the inner changes as well. In the second case only the inner changes go, and the outer
    // 200 is saved.
    const Case cases[] = {
        {"both commit", true, true, 300, true},
        {"inner taken back, outer commits", false, true, 200, false},
        {"inner commits, outer taken back", true, false, 100, false},
        {"both taken back", false, false, 100, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The case before may have left 300 or 200 coins and the inner key in the file, so the
        // start is set up anew.
        PlayerPrefs::SetInt("coins", 100);
        PlayerPrefs::DeleteKey("inner");
        {
            PlayerPrefs::Transaction outer;
            PlayerPrefs::SetInt("coins", 200);
            {
                PlayerPrefs::Transaction inner;
                PlayerPrefs::SetInt("coins", 300);
                PlayerPrefs::SetInt("inner", 1);
                if (c.innerCommits) {
                    EXPECT_TRUE(inner.Commit());
                }
            }
            // The inner transaction has ended and the outer one is still open. Taking back the
            // inner one leads to the outer's 200, not to the 100 from before both.
            EXPECT_EQ(PlayerPrefs::GetInt("coins"), c.innerCommits ? 300 : 200);
            if (c.outerCommits) {
                EXPECT_TRUE(outer.Commit());
            }
        }
        EXPECT_EQ(PlayerPrefs::GetInt("coins"), c.coins);
        Reopen();
        EXPECT_EQ(PlayerPrefs::GetInt("coins"), c.coins);
        EXPECT_EQ(PlayerPrefs::HasKey("inner"), c.hasInner);
    }
}

TEST_F(PlayerPrefsTransactionTest, AClosedStoreTakesBackTheOpenTransaction) {
    PlayerPrefs::Transaction t;
    PlayerPrefs::SetInt("coins", 900);
    // Closing ends the transaction although its object still lives, so the later Commit() has
    // nothing to save and must say so.
    PlayerPrefs::Close();
    EXPECT_FALSE(t.Commit());
    EXPECT_EQ(PlayerPrefs::GetInt("coins"), 100);
}

// A process killed inside a transaction leaves none of its sets; one killed
// right after the commit leaves all of them.
TEST_F(PlayerPrefsTransactionTest, AKilledProcessLeavesAllOrNothing) {
    // The order matters: the run without a commit leaves 100 coins for the next one, while a
    // committed run would leave 1100 and spoil the other's expectation.
    for (const bool commit : {false, true}) {
        SCOPED_TRACE(commit ? "killed after the commit" : "killed before the commit");
        // The child must not inherit an open store.
        PlayerPrefs::Close();
        ASSERT_TRUE(quorlin::test::RunUntilKilled([commit](const std::function<void()>& ready) {
            PlayerPrefs::Transaction t;
            PlayerPrefs::SetInt("coins", 1100);
            PlayerPrefs::SetString("granted", "[\"tx\"]");
            if (commit) t.Commit();
            // Called while t is still in scope, so in the run without a commit its destructor has
            // not taken anything back yet; the store itself must drop the unfinished sets.
            ready();
        }));
        EXPECT_EQ(PlayerPrefs::GetInt("coins"), commit ? 1100 : 100);
        EXPECT_EQ(PlayerPrefs::HasKey("granted"), commit);
    }
}

// A store that is not saving refuses a transaction whole: nothing of it
// shows, nothing is written, and single sets go on in memory as before.
TEST_F(PlayerPrefsTransactionTest, AStoreThatCannotSaveRefusesATransaction) {
    // Closed first, so that the next access opens the store under the read-only folder.
    PlayerPrefs::Close();
    {
        quorlin::test::ReadOnlyFolder readOnly(DataDir());
        // A single set before the transaction, held in memory. It must outlive the refusal, which
        // may undo only what the transaction changed.
        PlayerPrefs::SetInt("level", 3);
        {
            PlayerPrefs::Transaction t;
            PlayerPrefs::SetInt("coins", 600);
            PlayerPrefs::SetString("granted", "[\"tx\"]");
            EXPECT_FALSE(t.Commit());
        }
        EXPECT_EQ(PlayerPrefs::GetInt("coins"), 100);
        EXPECT_FALSE(PlayerPrefs::HasKey("granted"));
        EXPECT_EQ(PlayerPrefs::GetInt("level"), 3);
        EXPECT_TRUE(Logs().Contains("refused", engine::LogLevel::Error)) << Logs().AllText();
        // Closed while the folder is still read-only, so the held level is dropped and never
        // reaches the file; the last check relies on that.
        PlayerPrefs::Close();
    }
    EXPECT_EQ(PlayerPrefs::GetInt("coins"), 100);
    EXPECT_FALSE(PlayerPrefs::HasKey("granted"));
    EXPECT_FALSE(PlayerPrefs::HasKey("level"));
}

// A transaction whose write fails is taken back, while what an earlier
// failed set holds stays held; the next commit that reaches the disk writes
// both.
TEST_F(PlayerPrefsTransactionTest, AFailedWriteTakesTheTransactionBackAndKeepsWhatWasHeld) {
    {
        FullDisk full(DataDir() / "prefs.sqlite-wal");
        PlayerPrefs::SetInt("level", 7);
        // Makes sure the limit really bites; otherwise the commit below would fail for no reason
        // the test knows of.
        ASSERT_TRUE(PlayerPrefs::GetHealth().writesFailing);
        PlayerPrefs::Transaction t;
        PlayerPrefs::SetInt("coins", 600);
        PlayerPrefs::SetString("granted", "[\"tx\"]");
        EXPECT_FALSE(t.Commit());
    }
    EXPECT_EQ(PlayerPrefs::GetInt("coins"), 100);
    EXPECT_FALSE(PlayerPrefs::HasKey("granted"));
    EXPECT_EQ(PlayerPrefs::GetInt("level"), 7) << "a single set is held, not taken back";
    {
        // The limit ended with the scope above. This commit writes its own 700 coins and also the
        // level 7 that was held since the failed set.
        PlayerPrefs::Transaction t;
        PlayerPrefs::SetInt("coins", 700);
        EXPECT_TRUE(t.Commit());
    }
    EXPECT_FALSE(PlayerPrefs::GetHealth().writesFailing);
    Reopen();
    EXPECT_EQ(PlayerPrefs::GetInt("coins"), 700);
    EXPECT_EQ(PlayerPrefs::GetInt("level"), 7);
    EXPECT_EQ(PlayerPrefs::GetString("record"), "old");
}

}  // namespace
