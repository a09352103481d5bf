#include "engine/PlayerPrefs.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <ctime>
#include <filesystem>
#include <map>
#include <mutex>
#include <set>
#include <thread>
#include <unordered_map>
#include <utility>
#include <variant>
#include <vector>

#include "engine/Clock.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/Statics.h"

namespace engine {
namespace {
namespace fs = std::filesystem;

enum ValueType { kInt = 0, kFloat = 1, kString = 2 };
using Value = std::variant<int, float, std::string>;

constexpr const char* kFileName = "prefs.sqlite";
constexpr const char* kBackupName = "prefs.backup.sqlite";
// Pages in the write-ahead log after which it is copied into the file:
// SQLite's own default, now reached on the background connection.
constexpr int kCheckpointPages = 1000;

// What opening a file found: the file is unusable as data (moved aside), or
// it cannot be written (read only, or no room).
enum class Found { Ok, Broken, CannotWrite };

bool IsBrokenCode(int code) {
    const int primary = code & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

std::string ErrorText(sqlite3* db, int code) {
    return db ? std::string(sqlite3_errmsg(db)) : std::string(sqlite3_errstr(code));
}

// "20260105T120000Z": the part of a kept file's name that tells when it broke.
std::string UtcStamp() {
    const time_t seconds = static_cast<time_t>(Clock::UtcNowMilliseconds() / 1000);
    tm utc{};
    gmtime_r(&seconds, &utc);
    char text[32];
    strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
    return text;
}

fs::path WithSuffix(const fs::path& file, const char* suffix) { return fs::path(file.string() + suffix); }

// Makes what was written to a file or a folder's entries survive a power loss.
void SyncPath(const fs::path& path, bool directory) {
    const int fd = ::open(path.c_str(), directory ? O_RDONLY | O_DIRECTORY : O_RDONLY);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// The first row of PRAGMA quick_check ("ok" for a sound file).
int QuickCheck(sqlite3* db, std::string& result) {
    sqlite3_stmt* q = nullptr;
    int rc = sqlite3_prepare_v2(db, "PRAGMA quick_check;", -1, &q, nullptr);
    if (rc != SQLITE_OK) return rc;
    rc = sqlite3_step(q);
    if (rc == SQLITE_ROW) {
        const char* text = reinterpret_cast<const char*>(sqlite3_column_text(q, 0));
        result = text ? text : "";
        rc = SQLITE_OK;
    }
    sqlite3_finalize(q);
    return rc;
}

// Opens a file and checks it; the connection is left open on success.
Found OpenChecked(const fs::path& file, int flags, sqlite3*& db, std::string& reason) {
    std::error_code ec;
    if (fs::exists(file, ec) && fs::file_size(file, ec) == 0 && !ec) {
        // A store that was ever written is never empty: the file lost its content.
        reason = "the file is empty";
        return Found::Broken;
    }
    int rc = sqlite3_open_v2(file.c_str(), &db, flags, nullptr);
    if (rc == SQLITE_OK) {
        sqlite3_extended_result_codes(db, 1);
        sqlite3_busy_timeout(db, 2000);
        std::string check;
        rc = QuickCheck(db, check);
        if (rc == SQLITE_OK && check != "ok") {
            reason = "the self-check found: " + check;
            return Found::Broken;
        }
    }
    if (rc == SQLITE_OK) return Found::Ok;
    reason = ErrorText(db, rc);
    return IsBrokenCode(rc) ? Found::Broken : Found::CannotWrite;
}

int Exec(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr); }

// Reads every entry of an open store; false (with the code) when the file
// turns out unreadable on the way.
int LoadAll(sqlite3* db, std::unordered_map<std::string, Value>& cache) {
    sqlite3_stmt* q = nullptr;
    int rc = sqlite3_prepare_v2(db, "SELECT key, type, ival, fval, sval FROM prefs;", -1, &q, nullptr);
    if (rc != SQLITE_OK) return rc;
    std::unordered_map<std::string, Value> read;
    while ((rc = sqlite3_step(q)) == SQLITE_ROW) {
        const char* key = reinterpret_cast<const char*>(sqlite3_column_text(q, 0));
        if (!key) continue;
        switch (sqlite3_column_int(q, 1)) {
            case kInt: read[key] = static_cast<int>(sqlite3_column_int64(q, 2)); break;
            case kFloat: read[key] = static_cast<float>(sqlite3_column_double(q, 3)); break;
            case kString: {
                const char* text = reinterpret_cast<const char*>(sqlite3_column_text(q, 4));
                const int len = sqlite3_column_bytes(q, 4);
                read[key] = std::string(text ? text : "", static_cast<size_t>(len));
                break;
            }
            default: break;
        }
    }
    sqlite3_finalize(q);
    if (rc != SQLITE_DONE) return rc;
    cache = std::move(read);
    return SQLITE_OK;
}

// Checkpoints and backup copies, on a connection of their own in a thread of
// their own, so that a set never waits for a copy of the log or of the file.
//
// A checkpoint waits for a quiet moment (no set for a while): the log can
// start over from its beginning only when a checkpoint has copied all of it,
// which sets arriving during the copy prevent, and a log that only grows
// makes every set dearer. A log that keeps growing through a long busy spell
// is copied anyway. A backup copy is written when asked. Backups asked for
// before Stop are written before the thread ends; the last checkpoint is the
// closing connection's own.
class Worker {
public:
    void SetFiles(fs::path file, fs::path backup) {
        _file = std::move(file);
        _backup = std::move(backup);
    }
    // Called by the store's connection after each commit; cheap, since it
    // runs on every set.
    void NoteCommit(int logPages) {
        _commits.fetch_add(1, std::memory_order_relaxed);
        _logPages.store(logPages, std::memory_order_relaxed);
        if (logPages >= kCheckpointPages && !_checkpointAsked.exchange(true)) Wake();
    }
    void AskBackup() {
        {
            std::lock_guard lock(_mutex);
            _backupAsked = true;
        }
        Wake();
    }
    void Stop() {
        {
            std::lock_guard lock(_mutex);
            _stop = true;
        }
        _wake.notify_one();
        if (_thread.joinable()) _thread.join();
        _stop = false;
        _checkpointAsked = false;
    }
    ~Worker() { Stop(); }

private:
    static constexpr auto kQuiet = std::chrono::milliseconds(50);
    static constexpr int kForcePages = 10 * kCheckpointPages;

    void Wake() {
        std::lock_guard lock(_mutex);
        if (!_thread.joinable()) _thread = std::thread([this] { Run(); });
        _wake.notify_one();
    }

    void Run() {
        sqlite3* db = nullptr;
        std::unique_lock lock(_mutex);
        for (;;) {
            _wake.wait(lock, [this] { return _stop || _backupAsked || _checkpointAsked; });
            if (_backupAsked) {
                _backupAsked = false;
                lock.unlock();
                if (Connect(db)) WriteBackup(db);
                lock.lock();
                continue;
            }
            if (_stop) break;
            const uint64_t seen = _commits.load(std::memory_order_relaxed);
            if (_wake.wait_for(lock, kQuiet, [this] { return _stop || _backupAsked; })) continue;
            const bool quiet = _commits.load(std::memory_order_relaxed) == seen;
            if (!quiet && _logPages.load(std::memory_order_relaxed) < kForcePages) continue;
            _checkpointAsked = false;
            lock.unlock();
            if (Connect(db)) {
                const int rc = sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
                if (rc != SQLITE_OK && rc != SQLITE_BUSY)
                    Log::Error("PlayerPrefs: copying the log into " + _file.string() + " failed: " + ErrorText(db, rc));
            }
            lock.lock();
        }
        lock.unlock();
        sqlite3_close(db);
    }

    bool Connect(sqlite3*& db) {
        if (db) return true;
        if (sqlite3_open_v2(_file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
            sqlite3_busy_timeout(db, 2000);
            return true;
        }
        Log::Error("PlayerPrefs: no background connection to " + _file.string() + ": " + ErrorText(db, 0));
        sqlite3_close(db);
        db = nullptr;
        return false;
    }

    // Written beside the copy, checked, then renamed over it: a kill or a
    // full disk at any point leaves the previous good copy in place.
    void WriteBackup(sqlite3* source) {
        const fs::path part = WithSuffix(_backup, ".part");
        std::error_code ec;
        fs::remove(part, ec);
        fs::remove(WithSuffix(part, "-journal"), ec);
        sqlite3* copy = nullptr;
        std::string failure;
        int rc = sqlite3_open_v2(part.c_str(), &copy, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        // A copy in the making needs neither a journal nor syncs of its own:
        // a broken one is never put in place, and a good one is synced once,
        // below, before it takes the old copy's name.
        if (rc == SQLITE_OK) rc = Exec(copy, "PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF;");
        if (rc == SQLITE_OK) {
            sqlite3_backup* backup = sqlite3_backup_init(copy, "main", source, "main");
            if (!backup) {
                rc = sqlite3_errcode(copy);
            } else {
                rc = sqlite3_backup_step(backup, -1);
                const int finish = sqlite3_backup_finish(backup);
                rc = rc == SQLITE_DONE ? finish : rc;
            }
        }
        std::string check;
        if (rc == SQLITE_OK) rc = QuickCheck(copy, check);
        if (rc != SQLITE_OK)
            failure = ErrorText(copy, rc);
        else if (check != "ok")
            failure = "the copy failed its check: " + check;
        sqlite3_close(copy);
        if (failure.empty()) {
            SyncPath(part, false);
            fs::rename(part, _backup, ec);
            if (ec) failure = ec.message();
            SyncPath(_backup.parent_path(), true);
        }
        if (!failure.empty()) {
            fs::remove(part, ec);
            Log::Error("PlayerPrefs: cannot write the backup copy " + _backup.string() + ": " + failure +
                       "; the previous copy is kept");
        }
    }

    fs::path _file, _backup;
    std::mutex _mutex;
    std::condition_variable _wake;
    std::thread _thread;
    std::atomic<uint64_t> _commits{0};
    std::atomic<int> _logPages{0};
    std::atomic<bool> _checkpointAsked{false};
    bool _backupAsked = false;
    bool _stop = false;
};

struct Store {
    fs::path dir, file, backup;
    sqlite3* db = nullptr;
    sqlite3_stmt* upsert = nullptr;
    sqlite3_stmt* remove = nullptr;
    std::unordered_map<std::string, Value> cache;
    // Sets not yet on disk because a write failed: the value, or none for a
    // deletion. Written, in one transaction, with the next set.
    std::map<std::string, std::optional<Value>> pending;
    bool clearPending = false;
    std::set<int> loggedFailures;  // kinds of write error logged since the last good write
    bool readOnly = false;
    PlayerPrefs::Health health;
    Worker worker;

    // The open transactions, outermost first: where each one's changes
    // begin in the undo list.
    std::vector<size_t> levels;
    // The values the keys held before each change of an open transaction,
    // oldest first; none for a key that was absent. The keys left in it at
    // the outermost commit are the transaction's writes.
    std::vector<std::pair<std::string, std::optional<Value>>> undo;
    // Tells a store reopened under a transaction from the one it began in.
    const unsigned generation = NextGeneration();

    static unsigned NextGeneration() {
        static std::atomic<unsigned> next{0};
        return ++next;
    }

    Store() { Open(); }
    ~Store() {
        // The log is copied into the file while the worker may still be
        // writing a backup copy asked for at the end (the host's quit): the
        // two wait for the disk side by side, and the close that follows
        // finds nothing left to copy.
        if (db) sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
        worker.Stop();
        if (!pending.empty() || clearPending) Flush();  // a last try for what a failed write held
        CloseDb();
    }

    void CloseDb() {
        if (upsert) sqlite3_finalize(upsert);
        if (remove) sqlite3_finalize(remove);
        if (db) sqlite3_close(db);
        upsert = remove = nullptr;
        db = nullptr;
    }

    static int OnCommit(void* self, sqlite3*, const char*, int pages) {
        static_cast<Store*>(self)->worker.NoteCommit(pages);
        return SQLITE_OK;
    }

    // Opens, checks and reads the store's file; the connection stays open
    // when it could be made ready for writing.
    Found TryOpen(std::string& reason) {
        CloseDb();
        Found found = OpenChecked(file, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX, db, reason);
        int rc = SQLITE_OK;
        // WAL with NORMAL sync: every committed set survives a killed
        // process; only a power loss may take back the last few sets.
        if (found == Found::Ok &&
            ((rc = Exec(db, "PRAGMA journal_mode=WAL;")) != SQLITE_OK ||
             (rc = Exec(db, "PRAGMA synchronous=NORMAL;")) != SQLITE_OK ||
             (rc = Exec(db,
                        "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, "
                        "type INTEGER NOT NULL, ival INTEGER, fval REAL, sval TEXT);")) != SQLITE_OK ||
             (rc = LoadAll(db, cache)) != SQLITE_OK)) {
            reason = ErrorText(db, rc);
            found = IsBrokenCode(rc) ? Found::Broken : Found::CannotWrite;
        }
        if (found == Found::Ok) {
            rc = sqlite3_prepare_v2(db,
                                    "INSERT INTO prefs(key, type, ival, fval, sval) VALUES(?1, ?2, ?3, ?4, ?5) "
                                    "ON CONFLICT(key) DO UPDATE SET type=excluded.type, ival=excluded.ival, "
                                    "fval=excluded.fval, sval=excluded.sval;",
                                    -1, &upsert, nullptr);
            if (rc == SQLITE_OK) rc = sqlite3_prepare_v2(db, "DELETE FROM prefs WHERE key = ?1;", -1, &remove, nullptr);
            if (rc != SQLITE_OK) {
                reason = ErrorText(db, rc);
                found = Found::CannotWrite;
            }
        }
        if (found != Found::Ok) {
            CloseDb();
            return found;
        }
        // Our own hook replaces SQLite's automatic checkpoint on this
        // connection: the copy of the log is the worker's.
        sqlite3_wal_hook(db, &Store::OnCommit, this);
        return Found::Ok;
    }

    void Open() {
        dir = Paths::DataDir();
        file = dir / kFileName;
        backup = dir / kBackupName;
        worker.SetFiles(file, backup);
        std::error_code ec;
        fs::create_directories(dir, ec);
        if (!Writable()) {
            OpenReadOnly("the data folder " + dir.string() + " cannot be written");
            return;
        }
        std::string reason;
        Found found = TryOpen(reason);
        if (found == Found::CannotWrite) {
            OpenReadOnly("cannot write " + file.string() + ": " + reason);
            return;
        }
        if (found == Found::Ok) return;

        health.keptFile = MoveAside(file);
        if (health.keptFile.empty()) {
            // Nothing may take the place of a file that could not be kept.
            OpenReadOnly(file.string() + " cannot be read (" + reason + ") and cannot be moved aside");
            return;
        }
        Log::Error("PlayerPrefs: " + file.string() + " cannot be read (" + reason + "); it is kept as " +
                   (dir / health.keptFile).string());
        std::string backupReason;
        if (GoodCopy(backup, backupReason) && Restore(reason)) {
            health.opening = PlayerPrefs::Opening::RestoredFromBackup;
            Log::Error("PlayerPrefs: the values come from the backup copy " + backup.string() +
                       "; values set since that copy are lost");
            return;
        }
        if (fs::exists(backup, ec)) {
            const std::string kept = MoveAside(backup);
            Log::Error("PlayerPrefs: the backup copy " + backup.string() + " cannot be used either (" + backupReason +
                       ")" + (kept.empty() ? std::string() : "; it is kept as " + (dir / kept).string()));
        }
        health.opening = PlayerPrefs::Opening::StartedEmpty;
        cache.clear();
        found = TryOpen(reason);
        if (found == Found::Ok) {
            Log::Error("PlayerPrefs: no good copy to restore; the store starts empty");
        } else {
            OpenReadOnly("cannot make a new " + file.string() + ": " + reason);
            health.opening = PlayerPrefs::Opening::StartedEmpty;
        }
    }

    // Tried rather than asked: permission bits do not tell all (a read-only
    // file system, a privileged process that has given up its rights).
    bool Writable() const {
        const fs::path probe = WithSuffix(file, ".probe");
        ::unlink(probe.c_str());  // one left by a killed run
        const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd < 0) return false;
        ::close(fd);
        ::unlink(probe.c_str());
        std::error_code ec;
        if (!fs::exists(file, ec)) return true;
        const int existing = ::open(file.c_str(), O_WRONLY | O_CLOEXEC);
        if (existing < 0) return false;
        ::close(existing);
        return true;
    }

    // Renames a file (and its log) to "<name>.broken-<UTC time>"; answers the
    // new file name, or nothing when it could not be moved.
    std::string MoveAside(const fs::path& broken) const {
        std::error_code ec;
        fs::path kept = WithSuffix(broken, (".broken-" + UtcStamp()).c_str());
        for (int n = 2; fs::exists(kept, ec); ++n)
            kept = WithSuffix(broken, (".broken-" + UtcStamp() + "-" + std::to_string(n)).c_str());
        fs::rename(broken, kept, ec);
        if (ec) return {};
        if (fs::exists(WithSuffix(broken, "-wal"), ec))
            fs::rename(WithSuffix(broken, "-wal"), WithSuffix(kept, "-wal"), ec);
        // The shared-memory index holds no data and would describe the wrong log.
        fs::remove(WithSuffix(broken, "-shm"), ec);
        SyncPath(dir, true);
        return kept.filename().string();
    }

    // Whether a copy opens read-only, passes the check and holds the table.
    static bool GoodCopy(const fs::path& copy, std::string& reason) {
        std::error_code ec;
        if (!fs::exists(copy, ec)) {
            reason = "there is none";
            return false;
        }
        sqlite3* db = nullptr;
        bool good = OpenChecked(copy, SQLITE_OPEN_READONLY, db, reason) == Found::Ok;
        std::unordered_map<std::string, Value> values;
        if (good) {
            const int rc = LoadAll(db, values);
            good = rc == SQLITE_OK;
            if (!good) reason = ErrorText(db, rc);
        }
        sqlite3_close(db);
        return good;
    }

    // Puts the backup copy in the store's place (copied beside it, then
    // renamed) and opens it.
    bool Restore(std::string& reason) {
        const fs::path part = WithSuffix(file, ".part");
        std::error_code ec;
        fs::copy_file(backup, part, fs::copy_options::overwrite_existing, ec);
        if (!ec) {
            SyncPath(part, false);
            fs::rename(part, file, ec);
        }
        if (ec) {
            fs::remove(part, ec);
            reason = "cannot copy " + backup.string() + ": " + ec.message();
            return false;
        }
        SyncPath(dir, true);
        return TryOpen(reason) == Found::Ok;
    }

    // Reads the stored values without writing anything where they lie: the
    // file and its log are copied to a private folder and read there (the
    // log is only readable through a writable folder). The backup copy
    // serves when the file itself cannot be read.
    void OpenReadOnly(const std::string& why) {
        CloseDb();
        readOnly = true;
        health.opening = PlayerPrefs::Opening::ReadOnly;
        std::string reason = "there is no stored file";
        const bool found = ReadCopyOf(file, reason) || ReadCopyOf(backup, reason);
        Log::Error("PlayerPrefs: " + why + "; " +
                   (found ? "the stored values are read" : "nothing stored could be read (" + reason + ")") +
                   " and nothing set from now on is saved");
    }

    bool ReadCopyOf(const fs::path& source, std::string& reason) {
        std::error_code ec;
        if (!fs::exists(source, ec)) return false;
        std::string pattern = (fs::temp_directory_path(ec) / "quorlin-prefs-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) {
            reason = "no private folder to read a copy in";
            return false;
        }
        const fs::path temp(pattern);
        const fs::path copy = temp / kFileName;
        fs::copy_file(source, copy, ec);
        if (!ec && fs::exists(WithSuffix(source, "-wal")))
            fs::copy_file(WithSuffix(source, "-wal"), WithSuffix(copy, "-wal"), ec);
        bool good = false;
        if (ec) {
            reason = "cannot copy " + source.string() + ": " + ec.message();
        } else {
            sqlite3* copyDb = nullptr;
            if (OpenChecked(copy, SQLITE_OPEN_READWRITE, copyDb, reason) == Found::Ok) {
                const int rc = LoadAll(copyDb, cache);
                good = rc == SQLITE_OK;
                if (!good) reason = ErrorText(copyDb, rc);
            }
            sqlite3_close(copyDb);
        }
        fs::remove_all(temp, ec);
        return good;
    }

    int Step(sqlite3_stmt* statement) {
        const int rc = sqlite3_step(statement);
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
        return rc == SQLITE_DONE ? SQLITE_OK : rc;
    }

    int WriteOne(const std::string& key, const std::optional<Value>& value) {
        if (!value) {
            sqlite3_bind_text(remove, 1, key.c_str(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
            return Step(remove);
        }
        sqlite3_bind_text(upsert, 1, key.c_str(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        sqlite3_bind_int(upsert, 2, static_cast<int>(value->index()));
        if (auto* i = std::get_if<int>(&*value)) sqlite3_bind_int64(upsert, 3, *i);
        if (auto* f = std::get_if<float>(&*value)) sqlite3_bind_double(upsert, 4, *f);
        if (auto* s = std::get_if<std::string>(&*value))
            sqlite3_bind_text(upsert, 5, s->c_str(), static_cast<int>(s->size()), SQLITE_TRANSIENT);
        return Step(upsert);
    }

    // Writes what is pending: one statement for a lone set (the common case),
    // one transaction for what piled up behind a failed write or for a
    // committed transaction. True when it is all in the file.
    bool Flush() {
        if (!db) return false;
        int rc = SQLITE_OK;
        if (pending.size() == 1 && !clearPending) {
            rc = WriteOne(pending.begin()->first, pending.begin()->second);
        } else {
            rc = Exec(db, "BEGIN IMMEDIATE;");
            if (rc == SQLITE_OK && clearPending) rc = Exec(db, "DELETE FROM prefs;");
            for (auto it = pending.begin(); rc == SQLITE_OK && it != pending.end(); ++it)
                rc = WriteOne(it->first, it->second);
            if (rc == SQLITE_OK) rc = Exec(db, "COMMIT;");
            if (rc != SQLITE_OK && !sqlite3_get_autocommit(db)) Exec(db, "ROLLBACK;");
        }
        if (rc != SQLITE_OK) {
            health.writesFailing = true;
            if (loggedFailures.insert(rc).second)
                Log::Error("PlayerPrefs: cannot write to " + file.string() + ": " + ErrorText(db, rc) +
                           "; the values are kept and written with the next set that succeeds");
            return false;
        }
        if (health.writesFailing)
            Log::Info("PlayerPrefs: " + std::to_string(pending.size()) +
                      " values held since a failed write are stored");
        health.writesFailing = false;
        loggedFailures.clear();
        pending.clear();
        clearPending = false;
        return true;
    }

    // A change inside a transaction waits for its commit.
    void Remember(const std::string& key) {
        auto it = cache.find(key);
        undo.emplace_back(key, it == cache.end() ? std::nullopt : std::optional<Value>(it->second));
    }

    void Set(const std::string& key, std::optional<Value> value) {
        if (!levels.empty()) Remember(key);
        if (value)
            cache[key] = *value;
        else
            cache.erase(key);
        if (readOnly || !levels.empty()) return;
        pending[key] = std::move(value);
        Flush();
    }

    void Clear() {
        if (!levels.empty()) {
            // Each key goes as a deletion of its own, so that a take-back
            // can bring it back.
            for (const auto& [key, value] : cache) undo.emplace_back(key, value);
            cache.clear();
            return;
        }
        cache.clear();
        if (readOnly) return;
        pending.clear();
        clearPending = true;
        Flush();
    }

    void Begin() { levels.push_back(undo.size()); }

    // What memory shows follows the file: the changes since `start` go,
    // newest first.
    void TakeBack(size_t start) {
        for (size_t i = undo.size(); i > start; --i) {
            auto& [key, previous] = undo[i - 1];
            if (previous)
                cache[key] = std::move(*previous);
            else
                cache.erase(key);
        }
        undo.resize(start);
    }

    bool End(bool commit) {
        if (levels.empty()) return false;
        const size_t start = levels.back();
        levels.pop_back();
        if (!commit) {
            TakeBack(start);
            return false;
        }
        // An inner commit leaves its changes in the undo list: the outer
        // transaction may still take them back.
        if (!levels.empty()) return true;
        if (undo.empty()) return true;
        bool stored = false;
        if (readOnly) {
            Log::Error("PlayerPrefs: the store is not saving; a transaction of " + std::to_string(undo.size()) +
                       " changes is refused and taken back");
        } else {
            const auto held = pending;
            const bool heldClear = clearPending;
            for (const auto& change : undo) {
                auto it = cache.find(change.first);
                pending[change.first] = it == cache.end() ? std::nullopt : std::optional<Value>(it->second);
            }
            stored = Flush();
            if (!stored) {
                pending = held;
                clearPending = heldClear;
                Log::Error("PlayerPrefs: a transaction could not be stored and was taken back");
            }
        }
        if (!stored)
            TakeBack(0);
        else
            undo.clear();
        return stored;
    }
};

Store& S() { return StaticState<Store>::Get(); }

template <class T>
const T* Find(const std::string& key) {
    auto& cache = S().cache;
    auto it = cache.find(key);
    if (it == cache.end()) return nullptr;
    return std::get_if<T>(&it->second);
}
}  // namespace

int PlayerPrefs::GetInt(const std::string& key, int defaultValue) {
    const int* v = Find<int>(key);
    return v ? *v : defaultValue;
}
float PlayerPrefs::GetFloat(const std::string& key, float defaultValue) {
    const float* v = Find<float>(key);
    return v ? *v : defaultValue;
}
std::string PlayerPrefs::GetString(const std::string& key, const std::string& defaultValue) {
    const std::string* v = Find<std::string>(key);
    return v ? *v : defaultValue;
}
std::optional<std::string> PlayerPrefs::GetStringOrNull(const std::string& key) {
    const std::string* v = Find<std::string>(key);
    if (!v) return std::nullopt;
    return *v;
}

void PlayerPrefs::SetInt(const std::string& key, int value) { S().Set(key, value); }
void PlayerPrefs::SetFloat(const std::string& key, float value) { S().Set(key, value); }
void PlayerPrefs::SetString(const std::string& key, const std::string& value) { S().Set(key, value); }

bool PlayerPrefs::HasKey(const std::string& key) { return S().cache.count(key) > 0; }
void PlayerPrefs::DeleteKey(const std::string& key) { S().Set(key, std::nullopt); }
void PlayerPrefs::DeleteAll() { S().Clear(); }

void PlayerPrefs::Save() {}

void PlayerPrefs::Backup() {
    Store& s = S();
    if (s.db) s.worker.AskBackup();
}

PlayerPrefs::Health PlayerPrefs::GetHealth() { return S().health; }

void PlayerPrefs::Close() { StaticState<Store>::Reset(); }

bool PlayerPrefs::InTransaction() { return StaticState<Store>::Exists() && !S().levels.empty(); }

PlayerPrefs::Transaction::Transaction() : _open(true), _store(S().generation) { S().Begin(); }

PlayerPrefs::Transaction::~Transaction() {
    if (_open && StaticState<Store>::Exists() && S().generation == _store) S().End(false);
}

bool PlayerPrefs::Transaction::Commit() {
    if (!_open) {
        Log::Error("PlayerPrefs: a transaction was committed twice");
        return false;
    }
    _open = false;
    // The store was closed under the transaction: its changes are gone.
    if (!StaticState<Store>::Exists() || S().generation != _store) {
        Log::Error("PlayerPrefs: the store was closed under a transaction; its changes are gone");
        return false;
    }
    return S().End(true);
}

}  // namespace engine
