#pragma once

namespace quorlin::host {

// The whole program as the desktop runs it: reads the command line, starts
// the game (start-up hooks, first scene), drives its frames in a window or
// headless, and answers the exit code (0 done, 1 a failed script or start,
// 2 a bad command line).
int RunHost(int argc, const char* const* argv);

}  // namespace quorlin::host
