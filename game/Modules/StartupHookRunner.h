#pragma once
#include <initializer_list>
#include <string_view>

namespace quorlin {

// Runs every subsystem's start-up hook table: the host calls
// RunBeforeFirstScene, loads the first scene, then calls RunAfterFirstScene;
// tests call them to start the program as the host does.
class StartupHookRunner {
public:
    // `skipped` names hooks to leave out (tests that must not start the
    // start-up road's network lookup).
    static void RunBeforeFirstScene(std::initializer_list<std::string_view> skipped = {});
    static void RunAfterFirstScene();
};

}  // namespace quorlin
