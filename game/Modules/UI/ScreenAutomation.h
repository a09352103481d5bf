#pragma once

namespace quorlin {

// Lets an automation driver (the host's "expect-screen NAME") ask which
// screens are open: it follows the screen manager's openings and closings
// and forgets every screen when its scene unloads.
class ScreenAutomation {
public:
    // Start-up hook, before the first scene loads (after ScreenManager.Init).
    static void Register();
};

}  // namespace quorlin
