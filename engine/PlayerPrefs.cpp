#include "engine/PlayerPrefs.h"

#include <sqlite3.h>

#include <unordered_map>
#include <variant>

#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/Statics.h"

namespace engine {
namespace {

enum ValueType { kInt = 0, kFloat = 1, kString = 2 };
using Value = std::variant<int, float, std::string>;

struct Store {
    sqlite3* db = nullptr;
    sqlite3_stmt* upsert = nullptr;
    sqlite3_stmt* remove = nullptr;
    std::unordered_map<std::string, Value> cache;
    bool failed = false;

    Store() { Open(); }
    ~Store() { CloseDb(); }

    void CloseDb() {
        if (upsert) sqlite3_finalize(upsert);
        if (remove) sqlite3_finalize(remove);
        if (db) sqlite3_close(db);
        upsert = remove = nullptr;
        db = nullptr;
    }

    bool Exec(const char* sql) {
        char* err = nullptr;
        if (sqlite3_exec(db, sql, nullptr, nullptr, &err) != SQLITE_OK) {
            Log::Error(std::string("PlayerPrefs: ") + (err ? err : "sqlite error") + " in: " + sql);
            sqlite3_free(err);
            return false;
        }
        return true;
    }

    void Open() {
        const std::string path = (Paths::DataDir() / "prefs.sqlite").string();
        if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                            nullptr) != SQLITE_OK) {
            Log::Error("PlayerPrefs: cannot open " + path + ": " + (db ? sqlite3_errmsg(db) : "out of memory"));
            CloseDb();
            failed = true;
            return;
        }
        sqlite3_busy_timeout(db, 2000);
        // WAL with NORMAL sync: every committed set survives a killed process;
        // only a power loss may take back the last few sets.
        if (!Exec("PRAGMA journal_mode=WAL;") || !Exec("PRAGMA synchronous=NORMAL;") ||
            !Exec("CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, "
                  "ival INTEGER, fval REAL, sval TEXT);")) {
            failed = true;
            return;
        }
        sqlite3_prepare_v2(db,
                           "INSERT INTO prefs(key, type, ival, fval, sval) VALUES(?1, ?2, ?3, ?4, ?5) "
                           "ON CONFLICT(key) DO UPDATE SET type=excluded.type, ival=excluded.ival, "
                           "fval=excluded.fval, sval=excluded.sval;",
                           -1, &upsert, nullptr);
        sqlite3_prepare_v2(db, "DELETE FROM prefs WHERE key = ?1;", -1, &remove, nullptr);
        Load();
    }

    void Load() {
        sqlite3_stmt* q = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT key, type, ival, fval, sval FROM prefs;", -1, &q, nullptr) != SQLITE_OK) {
            Log::Error(std::string("PlayerPrefs: cannot read: ") + sqlite3_errmsg(db));
            return;
        }
        while (sqlite3_step(q) == SQLITE_ROW) {
            const char* key = reinterpret_cast<const char*>(sqlite3_column_text(q, 0));
            if (!key) continue;
            switch (sqlite3_column_int(q, 1)) {
                case kInt: cache[key] = static_cast<int>(sqlite3_column_int64(q, 2)); break;
                case kFloat: cache[key] = static_cast<float>(sqlite3_column_double(q, 3)); break;
                case kString: {
                    const char* text = reinterpret_cast<const char*>(sqlite3_column_text(q, 4));
                    int len = sqlite3_column_bytes(q, 4);
                    cache[key] = std::string(text ? text : "", static_cast<size_t>(len));
                    break;
                }
                default: break;
            }
        }
        sqlite3_finalize(q);
    }

    void Write(const std::string& key, const Value& value) {
        cache[key] = value;
        if (!upsert) return;
        sqlite3_reset(upsert);
        sqlite3_clear_bindings(upsert);
        sqlite3_bind_text(upsert, 1, key.c_str(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        sqlite3_bind_int(upsert, 2, static_cast<int>(value.index()));
        if (auto* i = std::get_if<int>(&value)) sqlite3_bind_int64(upsert, 3, *i);
        if (auto* f = std::get_if<float>(&value)) sqlite3_bind_double(upsert, 4, *f);
        if (auto* s = std::get_if<std::string>(&value))
            sqlite3_bind_text(upsert, 5, s->c_str(), static_cast<int>(s->size()), SQLITE_TRANSIENT);
        if (sqlite3_step(upsert) != SQLITE_DONE) {
            Log::Error("PlayerPrefs: cannot store \"" + key + "\": " + sqlite3_errmsg(db));
        }
        sqlite3_reset(upsert);
    }

    void Delete(const std::string& key) {
        cache.erase(key);
        if (!remove) return;
        sqlite3_reset(remove);
        sqlite3_bind_text(remove, 1, key.c_str(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        if (sqlite3_step(remove) != SQLITE_DONE) {
            Log::Error("PlayerPrefs: cannot delete \"" + key + "\": " + sqlite3_errmsg(db));
        }
        sqlite3_reset(remove);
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

void PlayerPrefs::SetInt(const std::string& key, int value) { S().Write(key, value); }
void PlayerPrefs::SetFloat(const std::string& key, float value) { S().Write(key, value); }
void PlayerPrefs::SetString(const std::string& key, const std::string& value) { S().Write(key, value); }

bool PlayerPrefs::HasKey(const std::string& key) { return S().cache.count(key) > 0; }
void PlayerPrefs::DeleteKey(const std::string& key) { S().Delete(key); }

void PlayerPrefs::DeleteAll() {
    auto& s = S();
    s.cache.clear();
    if (s.db) s.Exec("DELETE FROM prefs;");
}

void PlayerPrefs::Save() {}

void PlayerPrefs::Close() { StaticState<Store>::Reset(); }

}  // namespace engine
