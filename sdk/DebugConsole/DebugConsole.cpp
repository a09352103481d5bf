/*
 * Draws a full-screen panel of switches, numbers and actions, and lets the same options be driven
 * by name from text. Init builds the hidden panel and the component that listens for F12; before
 * it, Show does nothing and Run refuses. AddOption fills a shared list that Show turns into rows.
 * A click goes through Press to the option's callbacks, after which Refresh rereads the values,
 * while Run reaches the callbacks directly. Lines logged by an action land in the shared output,
 * which the next rebuild shows in a box.
 */
#include "sdk/DebugConsole/DebugConsole.h"

#include <algorithm>
#include <charconv>
#include <sstream>
#include <thread>

#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/GraphicRaycaster.h"
#include "engine/Image.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/RectTransform.h"
#include "engine/Statics.h"
#include "engine/Text.h"

namespace sdk {
namespace {

constexpr float kRowHeight = 64;
// A game with many options (levels, inventory, lives, time) still fits:
// rows grow as thin as a small text allows.
constexpr float kMinRowHeight = 24;
// The font size at full row height; thinner rows scale it down in proportion, but not below
// kMinFontSize.
constexpr int kFontSize = 34;
constexpr int kMinFontSize = 16;
// Negative because rows are placed downwards from the panel's top edge; the space above the first
// row holds the title and the close button.
constexpr float kPanelTop = -120;
constexpr float kBottomMargin = 20;
// The box of the last action's output, over the foot of the panel.
constexpr float kOutputHeight = 420;
constexpr int kOutputFontSize = 24;
constexpr size_t kOutputLines = 15;

// The panel: rebuilt from the options each time it opens, so it always shows
// what the program declared last.
class ConsolePanel : public engine::Component {
public:
    engine::GameObject* panel = nullptr;  // shown while the console is open
    void Rebuild();
    // Rewrites the value texts of the existing rows only. A new option, category or output box
    // needs Rebuild.
    void Refresh();
    // Rebuilds in the next frame: a click handler may not destroy its own button.
    void RequestRebuild() { _rebuildRequested = true; }

protected:
    void Update() override;

private:
    struct Row {
        size_t option;  // index into the options: the list may grow while rows exist
        engine::Text* value;
    };
    // The text pointers belong to objects under _content, so the rows must be dropped whenever
    // _content is destroyed.
    std::vector<Row> _rows;
    engine::GameObject* _content = nullptr;
    // Holds the handlers of the current rows and of the output box; Rebuild clears it along with
    // them.
    engine::Subscriptions _clicks;
    // Read in Update while the panel is shown. A request made while it is closed is settled by the
    // Rebuild in Show.
    bool _rebuildRequested = false;
};

struct State {
    bool initialized = false;
    float scale = 1;
    bool trigger = false;
    std::vector<DebugConsole::Option> options;
    // What the last action logged, line by line (its last lines).
    std::vector<std::string> output;
    engine::Tracked<engine::GameObject> root;
    engine::Tracked<ConsolePanel> panel;
    // Kept apart from the panel's _clicks, which each Rebuild clears, while the close button is
    // made once in Init.
    engine::Subscriptions closeClick;
};
State& S() { return engine::StaticState<State>::Get(); }

// Callbacks may be missing: a switch without a getter reads OFF and a number without one shows
// nothing.
std::string ValueText(const DebugConsole::Option& o) {
    switch (o.Kind) {
        case DebugConsole::OptionKind::Switch: return o.GetSwitch && o.GetSwitch() ? "ON" : "OFF";
        case DebugConsole::OptionKind::Number: return o.GetNumber ? std::to_string(o.GetNumber()) : "";
        case DebugConsole::OptionKind::Action: return "RUN";
    }
    return "";
}

engine::GameObject* RectChild(engine::Transform* parent, const std::string& name, engine::Vector2 anchorMin,
                              engine::Vector2 anchorMax, engine::Vector2 position, engine::Vector2 size) {
    engine::GameObject* go = engine::GameObject::CreateWithRect(name, parent);
    auto* rect = go->GetComponent<engine::RectTransform>();
    rect->SetAnchorMin(anchorMin);
    rect->SetAnchorMax(anchorMax);
    rect->SetAnchoredPosition(position);
    // On an axis where the anchors differ, the size is added to the span between them: Label's -20
    // makes its text 20 narrower than the parent, while a row's height, with equal anchors, is the
    // plain value.
    rect->SetSizeDelta(size);
    return go;
}

engine::Text* Label(engine::Transform* parent, const std::string& name, const std::string& text,
                    engine::TextAnchor alignment, engine::Color color, int fontSize = kFontSize) {
    engine::GameObject* go = RectChild(parent, name, {0, 0}, {1, 1}, {0, 0}, {-20, 0});
    auto* label = go->AddComponent<engine::Text>();
    label->SetText(text);
    label->SetFontSize(fontSize);
    label->SetAlignment(alignment);
    label->SetColor(color);
    // Lets a tap on the text reach the coloured box behind it.
    label->SetRaycastTarget(false);
    return label;
}

engine::Button* Pressable(engine::GameObject* go, engine::Color color) {
    go->AddComponent<engine::Image>()->SetColor(color);
    return go->AddComponent<engine::Button>();
}

// Runs an action and keeps what it logged on this thread meanwhile: the
// console shows it, as the options that report something do so by logging.
void RunAction(const DebugConsole::Option& o) {
    if (!o.Invoke) return;
    std::vector<std::string> lines;
    const std::thread::id self = std::this_thread::get_id();
    // The handler holds a reference to the local lines, so it must be removed before this function
    // is left by any way out.
    const int listener = engine::Log::AddHandler([&lines, self](engine::LogLevel, const std::string& text) {
        if (std::this_thread::get_id() != self) return;  // other threads log on their own
        std::istringstream in(text);
        for (std::string line; std::getline(in, line);) lines.push_back(line);
    });
    // On a throw the handler is removed and the exception goes on to the caller; the output of the
    // previous action then stays as it was.
    try {
        o.Invoke();
    } catch (...) {
        engine::Log::RemoveHandler(listener);
        throw;
    }
    engine::Log::RemoveHandler(listener);
    // Keeps the end of the log: of 18 lines the first 3 are dropped and 15 remain.
    if (lines.size() > kOutputLines) lines.erase(lines.begin(), lines.end() - static_cast<long>(kOutputLines));
    // An action that logs nothing leaves this empty, so the box of an earlier action goes away at
    // the next rebuild.
    S().output = std::move(lines);
    if (S().panel) S().panel->RequestRebuild();
}

// The step counts only for numbers, +1 from the value box and -1 from the "Less" box. A switch
// flips and an action runs whatever the step.
void Press(size_t index, int step) {
    if (index >= S().options.size()) return;
    const DebugConsole::Option o = S().options[index];  // an option may replace itself
    switch (o.Kind) {
        case DebugConsole::OptionKind::Switch:
            // Both callbacks are needed, as the new state is the opposite of the one read.
            if (o.SetSwitch && o.GetSwitch) o.SetSwitch(!o.GetSwitch());
            break;
        case DebugConsole::OptionKind::Number:
            if (o.SetNumber && o.GetNumber) o.SetNumber(o.GetNumber() + step);
            break;
        case DebugConsole::OptionKind::Action: RunAction(o); break;
    }
}

void ConsolePanel::Rebuild() {
    _rebuildRequested = false;
    // Destroyed at once, so the old rows are gone before another "Options" object is made under
    // the same panel.
    if (_content) engine::GameObject::DestroyImmediate(_content);
    _rows.clear();
    _clicks.Clear();
    _content = RectChild(panel->GetTransform(), "Options", {0, 0}, {1, 1}, {0, 0}, {0, 0});
    const auto& options = S().options;
    const auto& output = S().output;
    // Every row fits above the foot of the panel (and the output box): rows
    // grow thinner as options come, down to a least height.
    size_t rowCount = 0;
    std::string category;
    for (const DebugConsole::Option& o : options) {
        // A header is counted each time the category changes from the option before, so options in
        // categories A, A, B, A take 4 rows and 3 headers. The drawing loop below uses the same
        // test, and the two must agree or the rows will not match the space worked out here.
        if (o.Category != category) category = o.Category, ++rowCount;
        ++rowCount;
    }
    // kPanelTop is negative, so adding it takes space away. A panel 1920 high leaves 1920 - 120 -
    // 20 = 1780, or 1360 when the output box is there.
    const float room = panel->GetComponent<engine::RectTransform>()->GetSize().y + kPanelTop - kBottomMargin -
                       (output.empty() ? 0 : kOutputHeight);
    const float rowHeight =
        rowCount == 0 ? kRowHeight : std::clamp(room / static_cast<float>(rowCount), kMinRowHeight, kRowHeight);
    // With 1780 of room and 40 rows, a row is 44.5 high and the font 34 * 44.5 / 64, cut to 23.
    // With 100 rows the height is held at 24 and the font at 16.
    const int fontSize = std::max(kMinFontSize, static_cast<int>(kFontSize * rowHeight / kRowHeight));
    float y = kPanelTop;
    // Must start empty again, as the counting loop left the last category in it and a first header
    // of that name would be skipped.
    category.clear();
    for (size_t index = 0; index < options.size(); ++index) {
        const DebugConsole::Option& o = options[index];
        if (o.Category != category) {
            category = o.Category;
            engine::GameObject* header =
                RectChild(_content->GetTransform(), "Category", {0, 1}, {1, 1}, {0, y}, {-80, rowHeight});
            Label(header->GetTransform(), "Label", category, engine::TextAnchor::MiddleLeft, {1, 0.85f, 0.35f},
                  fontSize);
            y -= rowHeight;
        }
        // The 6 taken off the height shows as a gap, since y still moves by the full row height.
        engine::GameObject* row =
            RectChild(_content->GetTransform(), o.Name, {0, 1}, {1, 1}, {0, y}, {-80, rowHeight - 6});
        row->AddComponent<engine::Image>()->SetColor({1, 1, 1, 0.08f});
        Label(row->GetTransform(), "Name", "  " + o.Name, engine::TextAnchor::MiddleLeft, engine::Color::White(),
              fontSize);
        engine::GameObject* valueBox = RectChild(row->GetTransform(), "Value", {1, 0}, {1, 1}, {-200, 0}, {180, 0});
        // The handler keeps the index and not the option, because the list may move its storage
        // when it grows.
        _clicks.Add(Pressable(valueBox, {0.2f, 0.45f, 0.8f})->OnClick().Subscribe([this, index] {
            Press(index, 1);
            Refresh();
        }));
        // ValueText calls the option's getter while this loop holds references into the list, so a
        // getter must not add options.
        engine::Text* value = Label(valueBox->GetTransform(), "Text", ValueText(o), engine::TextAnchor::MiddleCenter,
                                    engine::Color::White(), fontSize);
        if (o.Kind == DebugConsole::OptionKind::Number) {
            engine::GameObject* less = RectChild(row->GetTransform(), "Less", {1, 0}, {1, 1}, {-330, 0}, {100, 0});
            _clicks.Add(Pressable(less, {0.35f, 0.35f, 0.45f})->OnClick().Subscribe([this, index] {
                Press(index, -1);
                Refresh();
            }));
            Label(less->GetTransform(), "Text", "-", engine::TextAnchor::MiddleCenter, engine::Color::White(),
                  fontSize);
        }
        _rows.push_back({index, value});
        y -= rowHeight;
    }
    // The box sits at 20 + 210 = 230 above the bottom edge. With a centred pivot it covers 20 to
    // 440, the same strip that was kept free when the room for rows was worked out.
    if (output.empty()) return;
    // The last action's output; a tap on it puts it away.
    engine::GameObject* box = RectChild(_content->GetTransform(), "Output", {0, 0}, {1, 0},
                                        {0, kBottomMargin + kOutputHeight / 2}, {-40, kOutputHeight});
    // Clearing the output alone changes nothing on screen. The rebuild is put off because it
    // destroys this very box, whose handler is still running.
    _clicks.Add(Pressable(box, {0.12f, 0.16f, 0.12f, 0.98f})->OnClick().Subscribe([this] {
        S().output.clear();
        RequestRebuild();
    }));
    std::string text;
    // A line break is added only once there is text, so empty lines at the start leave no gap.
    for (const std::string& line : output) text += (text.empty() ? "" : "\n") + line;
    Label(box->GetTransform(), "Text", text, engine::TextAnchor::UpperLeft, {0.75f, 1, 0.75f}, kOutputFontSize);
}

void ConsolePanel::Refresh() {
    // The rows stay as they were built; only the text is read anew, from whatever option now
    // stands at that index.
    for (Row& row : _rows)
        if (row.option < S().options.size()) row.value->SetText(ValueText(S().options[row.option]));
}

void ConsolePanel::Update() {
    if (_rebuildRequested && DebugConsole::IsShown()) Rebuild();
    // The trigger setting governs only the key: Show and Hide work without it.
    if (!S().trigger || !engine::Input::GetKeyDown(engine::KeyCode::F12)) return;
    if (DebugConsole::IsShown())
        DebugConsole::Hide();
    else
        DebugConsole::Show();
}

}  // namespace

void DebugConsole::Init() {
    State& s = S();
    // A second call must not build another canvas or add a second close handler.
    if (s.initialized) return;
    s.initialized = true;
    // The trigger listens on an object of its own; the panel under it is
    // shown only while the console is open.
    engine::GameObject* root = engine::GameObject::CreateWithRect("SRDebugger");
    engine::GameObject::DontDestroyOnLoad(root);
    auto* canvas = root->AddComponent<engine::Canvas>();
    canvas->SetRenderMode(engine::RenderMode::ScreenSpaceOverlay);
    canvas->SetSortingLayerName("Collect");
    // A high order, to draw over other canvases on the same layer.
    canvas->SetSortingOrder(32000);
    root->AddComponent<engine::GraphicRaycaster>();
    s.root = root;
    engine::GameObject* panel = RectChild(root->GetTransform(), "Panel", {0, 0}, {1, 1}, {0, 0}, {0, 0});
    panel->AddComponent<engine::Image>()->SetColor({0.05f, 0.06f, 0.09f, 0.94f});
    engine::GameObject* title = RectChild(panel->GetTransform(), "Title", {0, 1}, {1, 1}, {0, -50}, {-80, 90});
    Label(title->GetTransform(), "Label", "DEBUG CONSOLE", engine::TextAnchor::MiddleLeft, engine::Color::White());
    engine::GameObject* close = RectChild(panel->GetTransform(), "Close", {1, 1}, {1, 1}, {-110, -50}, {160, 80});
    s.closeClick.Add(Pressable(close, {0.7f, 0.2f, 0.2f})->OnClick().Subscribe([] { Hide(); }));
    Label(close->GetTransform(), "Text", "CLOSE", engine::TextAnchor::MiddleCenter, engine::Color::White());
    // The trigger keeps listening while the panel is closed.
    s.panel = root->AddComponent<ConsolePanel>();
    // Set right after the component is made, because Show, Hide and IsShown go through this
    // pointer without testing it.
    s.panel->panel = panel;
    // Starts closed. Only the panel is switched off, as the component on the root must go on
    // receiving Update.
    panel->SetActive(false);
}

bool DebugConsole::IsInitialized() { return S().initialized; }
void DebugConsole::SetUIScale(float scale) { S().scale = scale; }
float DebugConsole::UIScale() { return S().scale; }
void DebugConsole::SetTriggerEnabled(bool enabled) { S().trigger = enabled; }
bool DebugConsole::IsTriggerEnabled() { return S().trigger; }

// Options are told apart by name alone, whatever their category. A repeated name takes the place
// of the old option and keeps its position; a new name goes to the end. Options may be added
// before Init and appear when the panel is first shown.
void DebugConsole::AddOption(Option option) {
    auto& options = S().options;
    auto same = std::find_if(options.begin(), options.end(), [&](const Option& o) { return o.Name == option.Name; });
    if (same != options.end())
        *same = std::move(option);
    else
        options.push_back(std::move(option));
    if (IsShown()) S().panel->Rebuild();
}

const std::vector<DebugConsole::Option>& DebugConsole::Options() { return S().options; }

void DebugConsole::Show() {
    State& s = S();
    if (!s.panel) return;
    // Rebuilding before activation means the panel appears with the present options and values.
    s.panel->Rebuild();
    s.panel->panel->SetActive(true);
}

void DebugConsole::Hide() {
    if (S().panel) S().panel->panel->SetActive(false);
}

// Asks for the state in the hierarchy, so the panel also counts as hidden when an object above it
// is inactive.
bool DebugConsole::IsShown() { return S().panel && S().panel->panel->ActiveInHierarchy(); }

// Without a value, runs an action or reads a switch or number; with one, sets the switch or
// number. False means the request was refused and answer holds the reason, otherwise answer holds
// the result. The panel need not be open.
bool DebugConsole::Run(const std::string& name, const std::string* value, std::string& answer) {
    if (!S().initialized) {
        answer = "the debug console is not started";
        return false;
    }
    const auto& options = S().options;
    auto it = std::find_if(options.begin(), options.end(), [&](const Option& o) { return o.Name == name; });
    if (it == options.end()) {
        answer = "the debug console has no option \"" + name + "\"";
        return false;
    }
    const Option& o = *it;
    switch (o.Kind) {
        case OptionKind::Action: {
            // Tested before anything runs, so a refused request has no effect.
            if (value) {
                answer = "\"" + name + "\" is an action and takes no value";
                return false;
            }
            const Option action = o;  // an option may replace itself
            RunAction(action);
            answer = name + " run";
            // Returns without a Refresh, since RunAction has already asked for a full rebuild.
            return true;
        }
        case OptionKind::Switch:
            if (value) {
                // Only these two lower-case words pass; "ON" or "1" is refused before the setter
                // is called.
                if (*value != "true" && *value != "false") {
                    answer = "\"" + name + "\" is a switch: true or false";
                    return false;
                }
                if (o.SetSwitch) o.SetSwitch(*value == "true");
            }
            // Read back through the getter, so the answer tells what the option really holds after
            // the set.
            answer = name + " = " + (o.GetSwitch && o.GetSwitch() ? "true" : "false");
            break;
        case OptionKind::Number:
            if (value) {
                int number = 0;
                const char* end = value->data() + value->size();
                auto [p, ec] = std::from_chars(value->data(), end, number);
                // The whole text must be used up: "12" passes, while "12a", "+5", an empty text
                // and a number too large for int are refused. A leading minus is accepted.
                if (ec != std::errc() || p != end) {
                    answer = "\"" + name + "\" is a whole number";
                    return false;
                }
                if (o.SetNumber) o.SetNumber(number);
            }
            answer = name + " = " + (o.GetNumber ? std::to_string(o.GetNumber()) : std::string("?"));
            break;
    }
    // Refreshes every row and not just this one, as a setter may change what other options report.
    if (IsShown()) S().panel->Refresh();
    return true;
}

}  // namespace sdk
