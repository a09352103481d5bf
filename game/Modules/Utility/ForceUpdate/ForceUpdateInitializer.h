#pragma once
#include <functional>
#include <optional>
#include <string>

#include "game/Modules/Utility/ForceUpdate/ForceUpdateData.h"
#include "game/Modules/Utility/Initializer/IInitializable.h"
#include "game/Modules/Utility/Persistence/PersistedItem.h"

namespace quorlin {

// Players of old builds can be made to update. The remote key
// "force_update" holds, per platform, rule groups of build conditions, each
// for a share of players. When a group applies to this player and build the
// start-up item ForceUpdate puts the update screen over the splash and never
// completes, so the game cannot be entered. The start after an update tells
// analytics whether it was forced.
class ForceUpdateInitializer : public IInitializable {
public:
    static constexpr const char* RemoteKey = "force_update";

    struct PersistedTypes {
        // The player pressed the update button in the last run.
        static inline const PersistedItem<bool> ForceUpdatePersistedItem{"ForceUpdate", false};
    };

    // Start-up hook before the first scene: registers the item (awaits
    // FirebaseRemoteConfig, holds the loading screen) and subscribes the
    // version-change handler.
    static void AddToInitializer();
    void Initialize(std::function<void(InitializableType)> callback) override;

    // The rule set; none when the key is empty or does not read (reported).
    static std::optional<ForceUpdateData> TryGetRemoteValue();
    static std::string GetPersistedID(const std::string& id) { return "PersistedForceUpdate" + id; }
    static void ShowForceUpdatePopup();
    static void OnForceUpdateButtonClicked();
    static bool IsForceUpdated();
    // Raised once per start with the last run's build (-1 for none) and this one.
    static void OnVersionCheck(int lastVersion, int currentVersion);
    static quorlin::Platform CurrentPlatform();
};

}  // namespace quorlin
