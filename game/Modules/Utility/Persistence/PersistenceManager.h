#pragma once
#include <optional>
#include <string>

#include "game/Modules/Utility/Persistence/PersistedItem.h"

namespace quorlin {

// Typed reads and writes over the preference store. Nothing is cached and
// nothing needs saving: every Set is in the store at once. A bool is stored as
// the int 1 or 0 and reads true only when the stored int is exactly 1.
class PersistenceManager {
public:
    static int Get(const PersistedItem<int>& item);
    static bool Get(const PersistedItem<bool>& item);
    static std::string Get(const PersistedItem<std::string>& item);
    static std::optional<std::string> Get(const PersistedItem<std::optional<std::string>>& item);
    static float Get(const PersistedItem<float>& item);

    static void Set(const PersistedItem<int>& item, int value);
    static void Set(const PersistedItem<bool>& item, bool value);
    static void Set(const PersistedItem<std::string>& item, const std::string& value);
    static void Set(const PersistedItem<std::optional<std::string>>& item, const std::string& value);
    static void Set(const PersistedItem<float>& item, float value);

    // Deletes every stored key and asks the application to quit: the next
    // start sees every default.
    static void ResetAllData();

    static bool GetFortuneWheelTutorialShown();
};

}  // namespace quorlin
