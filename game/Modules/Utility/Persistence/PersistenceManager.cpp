/*
 * Maps typed items, each a key with a default, onto the int, float and string calls of
 * PlayerPrefs. The item's type parameter picks the overload, so the declared type decides both the
 * store call and how an absent key is answered. Set uses the key alone and never writes the item's
 * default.
 */
#include "game/Modules/Utility/Persistence/PersistenceManager.h"

#include "engine/Application.h"
#include "engine/PlayerPrefs.h"

namespace quorlin {
using engine::PlayerPrefs;

int PersistenceManager::Get(const PersistedItem<int>& item) { return PlayerPrefs::GetInt(item.Key, item.DefaultValue); }

bool PersistenceManager::Get(const PersistedItem<bool>& item) {
    // Anything but an exact 1 (a stored 2 or -1 as well) reads false.
    return PlayerPrefs::GetInt(item.Key, item.DefaultValue ? 1 : 0) == 1;
}

std::string PersistenceManager::Get(const PersistedItem<std::string>& item) {
    return PlayerPrefs::GetString(item.Key, item.DefaultValue);
}

std::optional<std::string> PersistenceManager::Get(const PersistedItem<std::optional<std::string>>& item) {
    // The test is for presence, not content: an empty string that comes back as a value is
    // returned, and the default is not used.
    if (auto stored = PlayerPrefs::GetStringOrNull(item.Key)) return stored;
    return item.DefaultValue;
}

float PersistenceManager::Get(const PersistedItem<float>& item) {
    return PlayerPrefs::GetFloat(item.Key, item.DefaultValue);
}

void PersistenceManager::Set(const PersistedItem<int>& item, int value) { PlayerPrefs::SetInt(item.Key, value); }
void PersistenceManager::Set(const PersistedItem<bool>& item, bool value) {
    PlayerPrefs::SetInt(item.Key, value ? 1 : 0);
}
void PersistenceManager::Set(const PersistedItem<std::string>& item, const std::string& value) {
    PlayerPrefs::SetString(item.Key, value);
}
// Takes a plain string, so "no value" cannot be written through this overload.
void PersistenceManager::Set(const PersistedItem<std::optional<std::string>>& item, const std::string& value) {
    PlayerPrefs::SetString(item.Key, value);
}
void PersistenceManager::Set(const PersistedItem<float>& item, float value) { PlayerPrefs::SetFloat(item.Key, value); }

void PersistenceManager::ResetAllData() {
    PlayerPrefs::DeleteAll();
    engine::Application::Quit();
}

// Shares its key and default with the getter of the same name in PersistenceManagerOld, whose
// setter therefore changes this answer too.
bool PersistenceManager::GetFortuneWheelTutorialShown() {
    return Get(PersistedItem<bool>("FortuneWheelTutorialShown", false));
}

}  // namespace quorlin
