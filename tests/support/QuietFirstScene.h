#pragma once
#include <string_view>

#include "tests/support/AppFixture.h"

namespace quorlin::test {

// Loads the first scene without its start-up road. Tests of features that
// only need a loaded scene must not start the country lookup: its answer (or
// its connection popup over the board) arrives after however many manual
// frames the machine's load allows, which made such tests fail now and then.
void LoadQuietFirstScene();

// The start-up hook that begins the road with the country lookup; such tests
// leave it out: StartupHookRunner::RunBeforeFirstScene({kStartupRoadHook}).
inline constexpr std::string_view kStartupRoadHook = "SplashController.Init";

// The base of feature tests that need the program at its first scene: every
// start-up hook but the road's before it, the first scene loaded and one
// frame run, then (unless left out) the hooks after the first scene.
class QuietFirstSceneTest : public AppFixture {
protected:
    enum class HooksAfterFirstScene { Run, LeaveOut };

    void SetUp() override;
    // The same start, for a fixture of its own or after Restart().
    void StartQuietly(HooksAfterFirstScene after = HooksAfterFirstScene::Run);
};

}  // namespace quorlin::test
