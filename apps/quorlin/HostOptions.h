#pragma once
#include <string>

namespace quorlin::host {

// What the command line asks of one run of the host.
struct HostOptions {
    bool Headless = false;
    std::string ScriptFile;
    long long Frames = 0;  // 0: no limit
    std::string ScreenshotFile;
    std::string DataDir;
    bool ManualClock = false;
    int Fps = 60;
    // Starts the debug console whatever the configuration says (development builds).
    bool DebugConsole = false;
    // The size of the off-screen picture in headless runs (the reference space by default).
    int Width = 1080;
    int Height = 1920;
};

// Parses the command line. Answers false with the exit code to use when the
// program should end at once (--help: 0, a bad argument: 2); the message has
// been printed then.
bool ParseHostOptions(int argc, const char* const* argv, HostOptions& options, int& exitCode);

}  // namespace quorlin::host
