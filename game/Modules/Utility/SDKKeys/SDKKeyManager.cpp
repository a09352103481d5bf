#include "game/Modules/Utility/SDKKeys/SDKKeyManager.h"

namespace quorlin {

// The key data is not read yet in this build: every key answers none.
std::optional<std::string> SDKKeyManager::GetValueForKey(SDKSettingsKey) { return std::nullopt; }

}  // namespace quorlin
