#pragma once
#include <functional>
#include <string>
#include <vector>

namespace quorlin::host {

// One line of an input script.
struct ScriptCommand {
    enum class Kind {
        Wait,
        Tap,
        TapObject,
        Key,
        Type,
        ExpectScene,
        ExpectScreen,
        ExpectText,
        ExpectCell,
        Screenshot,
        Say,
        Quit,
        Pause,
        Resume,
        Kill,
        Debug,
        OnScreen,
        Describe,
        Ads,
        Store,
    };
    Kind kind = Kind::Wait;
    int line = 0;           // 1-based line in the file
    std::string source;     // the line as written, for messages
    double seconds = 0;     // wait; the "within" time of an expectation
    int row = 0, col = 0;   // tap, expect-cell
    std::string name;       // object path, key, scene, screen or file
    std::string text;       // expect-text, type, say; the value of debug; the object path of on-screen;
                            // the argument of ads and store
    bool hasValue = false;  // debug NAME VALUE
    int keyCode = 0;        // key, as engine::KeyCode
};

struct ParsedScript {
    std::vector<ScriptCommand> commands;
    std::string error;  // "line N: ..." when the script cannot be read
};

// Reads a script: one command per line, blank lines and lines starting with
// "#" ignored. An expectation that is not met at once waits for it; "within
// SECONDS" is how long, and it gives up only when that much time has passed
// both on the game's clock and on the wall clock (stretched by
// QUORLIN_TEST_TIME_SCALE), so that under --manual-clock, where frames run as
// fast as the machine goes, a wait on the network still gets real seconds.
//   wait SECONDS
//   tap ROW COL                      a board cell
//   tap-object PATH                  an object by path: "Root/Child/Button"
//   key NAME                         escape (or back), return, space, a..z, 0..9, f1..f12, up, left, ...
//   type TEXT                        typed into the input field that has the focus; TEXT may be in double quotes
//   expect-scene NAME [within SECONDS]
//   expect-screen NAME [within SECONDS]
//   expect-text PATH TEXT [within SECONDS]   TEXT may be in double quotes
//   expect-cell ROW COL [within SECONDS]     the board is there with this cell to tap
//   on-screen NAME tap-object PATH   from here on, whenever the screen NAME opens, tap PATH on
//                                    it once (as a player answers a popup that may or may not come)
//   describe [PATH]                  prints the object tree (or the part below PATH) with the
//                                    path, active state and texts of every object
//   screenshot FILE
//   say TEXT                         TEXT on a line of the standard output, for a driver outside
//   quit
//   pause                            the phone sends the app to the background
//   resume                           and brings it back
//   kill                             the system ends the process at once
//   debug NAME [VALUE] [within SECONDS]
//                                    runs a debug-console option, or sets it to VALUE; "within"
//                                    waits that long for the console to start
//   ads fill on|off                  the ad network fills loads, or has nothing (a loaded ad expires)
//   ads display-fail                 the next advertisement fails to display
//   store next fail|defer            the next Buy in the store's dialog fails, or waits for an approval
//   store approve-pending            every deferred purchase is approved
//   store own PRODUCT                the player's store account owns the product
//   store init-delay SECONDS         the store answers its start that long after it began
ParsedScript ParseScript(const std::string& text);

// Plays a script against the running program, a few commands per frame.
class ScriptRunner {
public:
    enum class Status { Running, Done, Failed };
    // Writes a screenshot; false when it could not be written.
    using Screenshot = std::function<bool(const std::string& file)>;

    ScriptRunner(std::string name, std::vector<ScriptCommand> commands, Screenshot screenshot);

    // Runs what is due before the next frame: commands run one after another
    // until one needs frames to pass (a wait, a tap being seen, an
    // expectation not yet met within its time).
    Status BeforeFrame();
    Status GetStatus() const { return _status; }
    // "script FILE line N (COMMAND): what went wrong".
    const std::string& Failure() const { return _failure; }

private:
    enum class Step { Next, Hold };
    // A standing answer to a screen (on-screen).
    struct ScreenRule {
        const ScriptCommand* command;
        bool answered = false;  // tapped since the screen last opened
    };
    Step Run(const ScriptCommand& c);
    // Taps what the rules answer; true when a tap was fed this frame.
    bool AnswerScreens();
    Step Fail(const ScriptCommand& c, const std::string& why);
    Step Expect(const ScriptCommand& c, bool met, const std::string& otherwise);

    std::string _name;
    std::vector<ScriptCommand> _commands;
    Screenshot _screenshot;
    size_t _next = 0;
    Status _status = Status::Running;
    std::string _failure;
    // State of the command under way.
    bool _started = false;
    double _until = 0;      // unscaled time at which a wait ends or an expectation may give up
    double _wallUntil = 0;  // seconds of the wall clock before which an expectation does not give up
    std::vector<ScreenRule> _rules;
    int _framesLeft = 0;    // frames to let pass before the next command
    int _pendingKeyUp = 0;  // a key pressed last frame, released now
};

}  // namespace quorlin::host
