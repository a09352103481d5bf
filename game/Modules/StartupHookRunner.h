#pragma once

namespace quorlin {

// Runs every subsystem's start-up hook table: the host calls
// RunBeforeFirstScene, loads the first scene, then calls RunAfterFirstScene;
// tests call them to start the program as the host does.
class StartupHookRunner {
public:
    static void RunBeforeFirstScene();
    static void RunAfterFirstScene();
};

}  // namespace quorlin
