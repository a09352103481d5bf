#pragma once
#include <optional>
#include <string>

#include "game/Modules/Utility/Persistence/PersistedItem.h"

namespace quorlin {

// The player's user id: a random version-4 id in lower case, made once,
// stored, and the same for the whole run and the life of the installation.
class NuboIdHelper {
public:
    struct PersistedTypes {
        static inline const PersistedItem<std::string> NuboUserId{"NuboUserId", ""};
        // Where earlier builds kept the id; moved to NuboUserId on first use.
        static inline const PersistedItem<std::optional<std::string>> UserID{"userID", std::nullopt};
    };

    static std::string GetID();
};

}  // namespace quorlin
