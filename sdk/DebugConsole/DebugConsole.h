#pragma once
#include <functional>
#include <string>
#include <vector>

namespace sdk {

// Stand-in for the in-game debug console SDK: a panel over the game listing
// the options the program declares (switches, numbers and actions, each in a
// category), opened by its trigger (F12 on the desktop). The program decides
// whether to start it at all; until started, no option can be reached. Rows
// grow thinner as options come so that all fit the panel. What an action
// logs on its own thread while it runs is shown in an output box at the foot
// of the panel (its last lines) until a tap puts it away: the options that
// report something do so by logging.
class DebugConsole {
public:
    enum class OptionKind { Switch, Number, Action };
    struct Option {
        std::string Name;
        std::string Category;
        OptionKind Kind = OptionKind::Action;
        std::function<bool()> GetSwitch;
        std::function<void(bool)> SetSwitch;
        std::function<int()> GetNumber;
        std::function<void(int)> SetNumber;
        std::function<void()> Invoke;
    };

    // Starts the console; its panel lives on a kept object. Once per run.
    static void Init();
    static bool IsInitialized();
    static void SetUIScale(float scale);
    static float UIScale();
    // Whether the trigger opens the panel (off until the program enables it).
    static void SetTriggerEnabled(bool enabled);
    static bool IsTriggerEnabled();

    // Options are listed in the order added; a name added again replaces the
    // option of that name.
    static void AddOption(Option option);
    static const std::vector<Option>& Options();

    static void Show();
    static void Hide();
    static bool IsShown();

    // What the panel does, by option name (the host's script and tests):
    // an action runs; a switch or number is set from `value` ("true"/"false",
    // a whole number) or, with no value, its current value is answered. False
    // with `answer` saying why when the console is not started, the option is
    // unknown or the value does not fit.
    static bool Run(const std::string& name, const std::string* value, std::string& answer);
};

}  // namespace sdk
