#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/Vector3.h"

namespace engine {

// Questions that an automation driver (the host's scripted runs, tests) asks
// the running program about things only the program knows. The program
// answers by installing a function; without one, the driver reports that the
// program cannot answer instead of guessing.
class Automation {
public:
    // The world point of the centre of a board cell, or nothing when the
    // board has no such cell.
    using CellLocator = std::function<std::optional<Vector3>(int row, int col)>;
    // The names of the screens open now, bottom first.
    using ScreenLister = std::function<std::vector<std::string>()>;

    // An empty function removes the answer.
    static void SetCellLocator(CellLocator locator);
    static bool HasCellLocator();
    static std::optional<Vector3> LocateCell(int row, int col);

    static void SetScreenLister(ScreenLister lister);
    static bool HasScreenLister();
    static std::vector<std::string> OpenScreens();

    // How much longer than written a driver waits for what the program does
    // on the real clock (an answer over the network, another thread): every
    // such bound of the tests and of the host's script expectations is
    // multiplied by it. QUORLIN_TEST_TIME_SCALE, a number of at least 1, lets
    // a slow or loaded machine raise it; 1 when unset or unreadable.
    static double WallTimeScale();
};

}  // namespace engine
