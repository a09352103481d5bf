#pragma once

namespace quorlin {

// Starts the in-game debug console once the configuration is read, when the
// configuration value SRDebugEnabled is true. The console exists in
// development builds only: in a release no value opens it.
class SRInitter {
public:
    // Start-up hook after the first scene has loaded.
    static void InitIfNeeded();
    // Starts the console now: its scale, its options, its opening trigger.
    static void Initialize();
    static bool IsInitialized();
    // The host's --debug-console: start it whatever the configuration says
    // (still only in a development build).
    static void SetForcedOn(bool forced);
};

}  // namespace quorlin
