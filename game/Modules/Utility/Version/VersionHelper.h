#pragma once
#include <string>

#include "engine/Event.h"
#include "game/Modules/Utility/Persistence/PersistedItem.h"
#include "game/Modules/Utility/Version/InstalledVersions.h"
#include "game/Modules/Utility/Version/SessionVersionStatus.h"

namespace quorlin {

// The build number of the running application, the build that ran last and
// every build ever installed. At each start the start-up item tells the
// subscribers of OnVersionCheck which build ran before (-1 on a fresh
// install), then stores the current one.
class VersionHelper {
public:
    struct PersistedTypes {
        static inline const PersistedItem<int> LastVersion{"NuboVersion", -1};
        static inline const PersistedItem<std::string> InstallAppVersion{"InstalledAppVersions", "{'Versions':[]}"};
    };

    // The build number: the built-in text "version" read once. A missing
    // text or one that is not a whole number is logged and counts as 0.
    static int Version();
    // The installed builds, read once from "InstalledAppVersions".
    static const quorlin::InstalledVersions& InstalledVersions();
    // Fixed for the run by its first call: NewInstall while no build ran
    // before, Updated when the last one is older, else NoChange (also after a
    // downgrade).
    static SessionVersionStatus GetSessionVersionStatus();
    static bool IsUserInstalledTheVersion(int version);
    // The smallest installed build, 0 with none.
    static int GetInstallVersion();

    // (last build, current build), once per start, in subscription order.
    static engine::Sink<int, int> OnVersionCheck();

    // Start-up hook before the first scene: registers the start-up item
    // VersionHelper, which runs CheckVersion.
    static void AddToInitializables();
    static void CheckVersion();
};

}  // namespace quorlin
