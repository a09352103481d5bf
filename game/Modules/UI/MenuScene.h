#pragma once

namespace quorlin {

// What the Menu scene holds when it loads: the main camera and the main
// canvas (tagged "MainCanvas") with the saga screen, its Play button, the
// coin bar and the profile button.
class MenuScene {
public:
    static void Build();
};

}  // namespace quorlin
