#pragma once

namespace quorlin {

// The engine scenes of the game, named after their SceneType and registered
// in build order: Initial (build index 0, the splash), Menu, Game. Each
// builder creates what its scene holds when it loads. With the start-up hook
// tables and their runner this is the program's composition root: it may use
// any module, and no module uses it.
class GameScenes {
public:
    // Start-up hook, before the first scene loads.
    static void Register();

    static void BuildInitial();
    static void BuildMenu();
    static void BuildGame();
};

}  // namespace quorlin
