#pragma once

namespace quorlin {

// Turns what older builds stored into the current layout, driven by the build
// that ran before (VersionHelper's check at every start). Every move of an old
// key happens only while that key exists, so a run killed before the new
// build was stored runs the migrations again and changes nothing more.
class MigrationChecker {
public:
    // Start-up hook before the first scene: follows the version check and
    // marks the legacy save layout.
    static void Init();
    static void OnVersionCheck(int lastVersion, int currentVersion);
};

}  // namespace quorlin
