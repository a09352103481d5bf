/*
 * Declares the command line with CLI11 and binds every flag directly to a field of HostOptions, so
 * parsing writes the fields without a copying step. A flag that is not given leaves its field as
 * it was, which makes the initial values in HostOptions the defaults. The checks attached to the
 * options turn bad values into parse errors, and these leave through the same path as --help.
 */
#include "apps/quorlin/HostOptions.h"

#include <CLI/CLI.hpp>

namespace quorlin::host {

bool ParseHostOptions(int argc, const char* const* argv, HostOptions& options, int& exitCode) {
    CLI::App app{"Quorlin: the seat puzzle in a desktop window, or headless for scripted runs."};
    app.footer(
        "Controls: the left mouse button is the finger (tap a passenger, then a cell); Escape is the\n"
        "phone's back button; closing the window quits.\n"
        "Script lines (--script): wait SECONDS | tap ROW COL | tap-object PATH | key NAME |\n"
        "  expect-scene NAME [within SECONDS] | expect-screen NAME [within SECONDS] |\n"
        "  expect-text PATH TEXT [within SECONDS] | expect-cell ROW COL [within SECONDS] |\n"
        "  type TEXT | say TEXT | screenshot FILE | pause | resume | kill | debug NAME [VALUE] |\n"
        "  ads fill on|off | ads display-fail | store next fail|defer | store approve-pending |\n"
        "  store own PRODUCT | store init-delay SECONDS | quit | # comment");
    app.add_flag("--headless", options.Headless, "run without a window");
    // The file must exist when the command line is parsed; a wrong path ends the run with code 2
    // before anything starts.
    app.add_option("--script", options.ScriptFile, "drive the game with the input script in FILE")
        ->check(CLI::ExistingFile);
    // Zero is refused here, so "no limit" is reached only by leaving the flag out.
    app.add_option("--frames", options.Frames, "stop after N frames")->check(CLI::Range(1LL, 1000000000LL));
    app.add_option("--screenshot", options.ScreenshotFile, "write the last frame as a PNG to FILE when the run ends");
    app.add_option("--data-dir", options.DataDir,
                   "the player's data folder (default: $QUORLIN_DATA_DIR, else $XDG_DATA_HOME/quorlin, "
                   "else ~/.local/share/quorlin)");
    app.add_flag("--manual-clock", options.ManualClock,
                 "advance time by exactly 1/fps per frame and run frames as fast as possible (headless)");
    app.add_flag("--debug-console", options.DebugConsole,
                 "start the debug console (F12 opens it) whatever the configuration says; development builds only");
    // capture_default_str copies the field's present value into the help text, so the options must
    // hold their defaults before this call.
    app.add_option("--fps", options.Fps, "frames per second")->capture_default_str()->check(CLI::Range(1, 1000));
    app.add_option("--width", options.Width, "pixel width of the headless picture")
        ->capture_default_str()
        ->check(CLI::Range(16, 8192));
    app.add_option("--height", options.Height, "pixel height of the headless picture")
        ->capture_default_str()
        ->check(CLI::Range(16, 8192));
    try {
        // CLI11 throws for --help as well; app.exit prints the fitting text and answers 0 only for
        // such a success.
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // --help is a success; anything else the command line got wrong is 2.
        exitCode = app.exit(e) == 0 ? 0 : 2;
        return false;
    }
    // exitCode is left untouched on this path, so it means something only after false.
    return true;
}

}  // namespace quorlin::host
