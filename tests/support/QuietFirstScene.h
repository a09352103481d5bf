#pragma once
#include <string_view>

namespace quorlin::test {

// Loads the first scene without its start-up road. Tests of features that
// only need a loaded scene must not start the country lookup: its answer (or
// its connection popup over the board) arrives after however many manual
// frames the machine's load allows, which made such tests fail now and then.
void LoadQuietFirstScene();

// The start-up hook that begins the road with the country lookup; such tests
// leave it out: StartupHookRunner::RunBeforeFirstScene({kStartupRoadHook}).
inline constexpr std::string_view kStartupRoadHook = "SplashController.Init";

}  // namespace quorlin::test
