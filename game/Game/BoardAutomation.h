#pragma once

namespace quorlin {

// Lets an automation driver (the host's scripted taps "tap ROW COL") find a
// board cell: the cell at grid position (row, col) of the board on screen,
// 0-based as in level files, answered with its tile's world position.
class BoardAutomation {
public:
    // Start-up hook, before the first scene loads.
    static void Register();
};

}  // namespace quorlin
