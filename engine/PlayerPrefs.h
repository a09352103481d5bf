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

    // Closes the file; the next access opens it again (tests reopen the store).
    static void Close();
};

}  // namespace engine
