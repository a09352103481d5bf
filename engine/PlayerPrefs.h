#pragma once
#include <optional>
#include <string>

namespace engine {

// The platform's key-value preference store: int, float and string entries
// under string keys. Backed by the SQLite file "prefs.sqlite" in the data
// folder; every set is written through at once (WAL, one statement per set),
// so a process killed at any moment loses no value already set. Reads are
// served from memory.
//
// The store looks after the player's data itself:
// - It checks itself when it opens. A file that is not a database or fails
//   the check is moved aside ("prefs.sqlite.broken-<UTC time>", never
//   deleted) and the store comes back from its last good copy,
//   "prefs.backup.sqlite", or empty when there is none.
// - The copy is written by Backup() at quiet moments, in the background,
//   and takes the place of the previous one only once it passes the same
//   check.
// - In a data folder that cannot be written it reads the stored values and
//   keeps every set in memory only.
// - A set that cannot be written (disk full, a write error) is logged once
//   per kind of error; the value is kept and written with the next set that
//   succeeds.
// - The write-ahead log is copied into the file on a background connection,
//   so no set waits for it.
//
// A read of a key holding another type answers the default, as the phone's
// store does.
class PlayerPrefs {
public:
    static int GetInt(const std::string& key, int defaultValue = 0);
    static float GetFloat(const std::string& key, float defaultValue = 0.0f);
    static std::string GetString(const std::string& key, const std::string& defaultValue = "");
    // Distinguishes an absent key from an empty string (the system's null default).
    static std::optional<std::string> GetStringOrNull(const std::string& key);

    static void SetInt(const std::string& key, int value);
    static void SetFloat(const std::string& key, float value);
    static void SetString(const std::string& key, const std::string& value);

    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();
    // No-op kept for callers that expect one: every set is already durable.
    static void Save();

    // Writes the backup copy in the background. Call it at quiet moments
    // (after a level ends, when the program quits); Close waits for it.
    static void Backup();

    // How the store came up, and whether it is saving.
    enum class Opening {
        Fine,
        RestoredFromBackup,  // the file was unreadable and was kept aside; the backup copy took its place
        StartedEmpty,        // the file was unreadable and was kept aside; there was no good copy
        ReadOnly,            // the data folder cannot be written: stored values are read, sets are not saved
    };
    struct Health {
        Opening opening = Opening::Fine;
        std::string keptFile;        // the file name the unreadable store was moved to
        bool writesFailing = false;  // the last write did not reach the disk; sets are held in memory
    };
    static Health GetHealth();

    // Closes the file after the background work asked for; the next access
    // opens it again (tests reopen the store). An open transaction is taken
    // back.
    static void Close();

    // Sets and deletes made while a transaction is open reach the file
    // together or not at all: a process killed before Commit leaves none of
    // them, one killed after leaves all. Reads see them at once. Transactions
    // nest: an inner Commit joins the outer transaction, an inner one that
    // ends without Commit takes back only its own changes.
    //
    // The outermost Commit writes the transaction with the values a failed
    // write still holds, in one file transaction. When that write fails, or
    // the store is not saving (a data folder it cannot write), the
    // transaction is refused: Commit answers false and every change of it is
    // taken back, in memory too, so that nothing shows that is not stored;
    // the values held from earlier sets stay held for the next write.
    class Transaction {
    public:
        Transaction();
        // Without Commit every change since the start is taken back.
        ~Transaction();
        // True when the changes are in the file (for an inner transaction:
        // joined to the outer one). False when they could not be stored;
        // every change is then taken back.
        bool Commit();

        Transaction(const Transaction&) = delete;
        Transaction& operator=(const Transaction&) = delete;

    private:
        bool _open = false;
        unsigned _store = 0;  // the store the transaction began in
    };
    static bool InTransaction();
};

}  // namespace engine
