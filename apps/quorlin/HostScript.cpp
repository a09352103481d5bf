#include "apps/quorlin/HostScript.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <iostream>
#include <optional>
#include <sstream>

#include <unistd.h>

#include "engine/Application.h"
#include "engine/Automation.h"
#include "engine/Camera.h"
#include "engine/Clock.h"
#include "engine/DescribeScene.h"
#include "engine/EventSystem.h"
#include "engine/GameObject.h"
#include "engine/Graphic.h"
#include "engine/Input.h"
#include "engine/InputField.h"
#include "engine/Log.h"
#include "engine/SceneManager.h"
#include "engine/Text.h"
#include "engine/Transform.h"
#include "sdk/AdMediation/AdMediationSdk.h"
#include "sdk/DebugConsole/DebugConsole.h"
#include "sdk/Store/StoreSdk.h"

namespace quorlin::host {
namespace {

using Kind = ScriptCommand::Kind;

// Splits at any run of white space, so tabs and repeated spaces count as one gap. A blank line
// gives an empty vector, which ParseScript takes as a line to skip.
std::vector<std::string> Words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> words;
    for (std::string w; in >> w;) words.push_back(w);
    return words;
}

// Accepts a string only when the whole of it is a number: "1.5" passes, while "1.5s" fails because
// parsing stops before the end. from_chars ignores the locale, so the decimal sign is always a
// point. It also reads "inf" and "nan", which isfinite refuses, as a deadline built from them
// could never be compared sensibly.
bool ParseNumber(const std::string& s, double& out) {
    const char* end = s.data() + s.size();
    auto [p, ec] = std::from_chars(s.data(), end, out);
    return ec == std::errc() && p == end && std::isfinite(out);
}

// Whole numbers only: "3.5" leaves characters over and fails, and a value too large for int comes
// back as an error code. Negative numbers pass, so the range of a row or column is left to whoever
// looks up the cell.
bool ParseInt(const std::string& s, int& out) {
    const char* end = s.data() + s.size();
    auto [p, ec] = std::from_chars(s.data(), end, out);
    return ec == std::errc() && p == end;
}

// Returns the key code for a name in upper or lower case, or 0 for an unknown name. ParseScript
// treats 0 as an error and ScriptRunner uses 0 for "no key held", so no usable key may have that
// code.
int KeyCodeOf(std::string name) {
    // The character is taken as unsigned because tolower is undefined for negative values, which a
    // plain char can hold for bytes outside ASCII.
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char ch) { return std::tolower(ch); });
    using K = engine::KeyCode;
    struct Named {
        const char* name;
        K key;
    };
    // Several names may share a key, as "escape" and "back" do. Names must be in lower case here,
    // since the input has been lowered before the comparison.
    static constexpr Named kNamed[] = {
        {"escape", K::Escape}, {"back", K::Escape},    {"return", K::Return},       {"enter", K::Return},
        {"space", K::Space},   {"tab", K::Tab},        {"backspace", K::Backspace}, {"delete", K::Delete},
        {"up", K::UpArrow},    {"down", K::DownArrow}, {"left", K::LeftArrow},      {"right", K::RightArrow},
    };
    for (const Named& n : kNamed)
        if (name == n.name) return static_cast<int>(n.key);
    // A letter or digit is returned as its own character code, "a" as 97, which relies on
    // engine::KeyCode numbering these keys the same way. A lone "f" ends here too and never
    // reaches the function keys below.
    if (name.size() == 1 && ((name[0] >= 'a' && name[0] <= 'z') || (name[0] >= '0' && name[0] <= '9'))) return name[0];
    if (name.size() >= 2 && name[0] == 'f') {
        int n = 0;
        // "f12" gives F1 + 12 - 1, so F1 to F12 must have consecutive codes. "f0", "f13" and words
        // such as "foo" fall through to 0.
        if (ParseInt(name.substr(1), n) && n >= 1 && n <= 12) return static_cast<int>(K::F1) + n - 1;
    }
    return 0;
}

// Takes a trailing "within SECONDS" off the words; false when it is malformed.
bool TakeWithin(std::vector<std::string>& words, double& seconds, std::string& error) {
    // For "Label Hello within 5" this stores 5 and leaves "Label Hello". Callers do this before
    // they count their words, so the counts they check leave out the time. Without the suffix,
    // seconds keeps its value.
    if (words.size() >= 2 && words[words.size() - 2] == "within") {
        if (!ParseNumber(words.back(), seconds) || seconds < 0) {
            error = "\"within\" needs a number of seconds";
            return false;
        }
        words.resize(words.size() - 2);
    } else if (!words.empty() && words.back() == "within") {
        // Here "within" is the last word with no number after it. Without this check it would be
        // taken as part of the command's own arguments.
        error = "\"within\" needs a number of seconds";
        return false;
    }
    return true;
}

// Takes off one pair of enclosing double quotes and leaves quotes inside the text alone. The
// length check keeps a single quote character from counting as both ends of a pair.
std::string Unquote(std::string s) {
    if (s.size() >= 2 && s.front() == '"' && s.back() == '"') return s.substr(1, s.size() - 2);
    return s;
}

// The object at a path of names: the first step is a root object of a
// loaded scene (active ones first), the rest are child names below it.
engine::GameObject* FindByPath(const std::string& path) {
    // "Canvas/Panel/Button" gives the root name "Canvas" and the rest "Panel/Button". With no
    // slash, substr takes the whole path as the root name and the rest stays empty, which means
    // the root itself.
    const size_t slash = path.find('/');
    const std::string rootName = path.substr(0, slash);
    const std::string rest = slash == std::string::npos ? std::string() : path.substr(slash + 1);
    engine::GameObject* fallback = nullptr;
    for (engine::GameObject* root : engine::GameObject::AllRootObjects()) {
        // Several roots may share a name, so the search goes on past a root that lacks the child
        // path. Roots already being destroyed are passed over, so that a script does not act on an
        // object about to vanish.
        if (root->GetName() != rootName || root->IsBeingDestroyed()) continue;
        engine::Transform* t = rest.empty() ? root->GetTransform() : root->GetTransform()->Find(rest);
        if (!t) continue;
        if (t->GetGameObject()->ActiveInHierarchy()) return t->GetGameObject();
        // The first inactive match is kept in case no active one turns up. This lets TapPoint
        // report that the object is not active instead of that it does not exist.
        if (!fallback) fallback = t->GetGameObject();
    }
    return fallback;
}

// The pointer is fed in screen pixels with y upwards, as the engine counts.
void FeedTap(engine::Vector2 screen) {
    // The move comes first so that the press falls at the new point. All three events are fed in
    // one call, and callers set _framesLeft afterwards to give the engine frames in which to take
    // them in.
    engine::Input::FeedPointerMove(screen);
    engine::Input::FeedPointerDown(screen);
    engine::Input::FeedPointerUp(screen);
}

// Seconds of the machine's own clock: expectations also count real time,
// which the manual clock does not.
double WallSeconds() {
    // steady_clock never goes back, so a change of the system time cannot cut a wait short or
    // stretch it. Its starting point is arbitrary, and only differences between two readings mean
    // anything.
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// Where a tap on the object lands, or why it cannot: `covered` tells a
// target that is there but hidden behind something from one that is not
// there at all.
std::optional<engine::Vector2> TapPoint(engine::GameObject* target, std::string& why, bool& covered) {
    covered = false;
    if (!target) {
        why = "no object at this path";
        return std::nullopt;
    }
    if (!target->ActiveInHierarchy()) {
        why = "the object is not active";
        return std::nullopt;
    }
    // An object with a graphic is aimed at on its canvas and must be hit by a ray cast there. One
    // without a graphic is placed through the main camera further down, with no check for what may
    // lie in front of it.
    if (auto* graphic = target->GetComponentInChildren<engine::Graphic>()) {
        engine::Vector3 corners[4];
        if (!graphic->ScreenCorners(corners)) {
            why = "the object is not inside a canvas";
            return std::nullopt;
        }
        // Corners 0 and 2 are used as opposite corners, so their mean is the centre: (100, 200)
        // and (300, 260) give (200, 230).
        const engine::Vector2 point{(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
        engine::RaycastResult hit;
        // Set before the ray cast, so that both failures below count as covered. It stays true on
        // success as well, and callers read it only when no point was returned.
        covered = true;
        if (!engine::EventSystem::Raycast(point, hit)) {
            why = "a tap at its centre hits nothing (no ray caster on its canvas?)";
            return std::nullopt;
        }
        // A hit on the target or on something below it counts, since a button's label may be what
        // the ray meets first.
        if (!hit.gameObject || !hit.gameObject->GetTransform()->IsChildOf(target->GetTransform())) {
            why = fmt::format("it is covered by \"{}\"", hit.gameObject ? hit.gameObject->GetName() : std::string("?"));
            return std::nullopt;
        }
        return point;
    }
    engine::Camera* camera = engine::Camera::Main();
    if (!camera) {
        why = "there is no main camera to see the object through";
        return std::nullopt;
    }
    const engine::Vector3 s = camera->WorldToScreenPoint(target->GetTransform()->GetPosition());
    return engine::Vector2{s.x, s.y};
}

// Lists the names for an error message, with "none" for an empty list so that the sentence still
// reads whole.
std::string Joined(const std::vector<std::string>& names) {
    if (names.empty()) return "none";
    std::string out;
    for (const auto& n : names) out += (out.empty() ? "" : ", ") + n;
    return out;
}

}  // namespace

// Each verb's branch fills only the fields that Run reads for that kind. A branch reports a
// mistake by setting `error`, and the check at the end of the loop turns it into the result.
ParsedScript ParseScript(const std::string& text) {
    ParsedScript parsed;
    std::istringstream in(text);
    std::string raw;
    int number = 0;
    while (std::getline(in, raw)) {
        // Counted before blank lines and comments are skipped, so that the number in a message
        // matches the line in the file.
        ++number;
        // A file with Windows line ends leaves a carriage return on each line, which would
        // otherwise end up in `source` and in the messages.
        if (!raw.empty() && raw.back() == '\r') raw.pop_back();
        std::vector<std::string> words = Words(raw);
        if (words.empty() || words[0][0] == '#') continue;
        ScriptCommand c;
        c.line = number;
        c.source = raw.substr(raw.find_first_not_of(" \t"));
        const std::string verb = words[0];
        words.erase(words.begin());
        std::string error;
        // Checks the number of arguments and sets the message itself. In conditions it stands left
        // of &&, so words[0] or words[1] is not read when it is missing and the usage message is
        // not overwritten. Where the result is ignored, only the message matters.
        auto need = [&](size_t n, const char* usage) {
            if (words.size() == n) return true;
            error = fmt::format("{} takes {}", verb, usage);
            return false;
        };
        if (verb == "wait") {
            c.kind = Kind::Wait;
            if (need(1, "SECONDS") && (!ParseNumber(words[0], c.seconds) || c.seconds < 0))
                error = "wait needs a number of seconds";
        } else if (verb == "tap") {
            c.kind = Kind::Tap;
            if (need(2, "ROW COL") && (!ParseInt(words[0], c.row) || !ParseInt(words[1], c.col)))
                error = "tap needs two whole numbers: ROW COL";
        } else if (verb == "tap-object") {
            c.kind = Kind::TapObject;
            if (need(1, "PATH")) c.name = words[0];
        } else if (verb == "key") {
            c.kind = Kind::Key;
            if (need(1, "NAME")) {
                c.name = words[0];
                c.keyCode = KeyCodeOf(words[0]);
                if (!c.keyCode) error = "unknown key \"" + words[0] + "\"";
            }
        } else if (verb == "type" || verb == "say") {
            c.kind = verb == "type" ? Kind::Type : Kind::Say;
            // The rest of the line as written, so that spaces inside the text stay.
            const size_t start = c.source.find_first_not_of(" \t", verb.size());
            // `source` begins with the verb, so the text lies between the first and the last
            // character after it that is not blank. For `say "a  b"` that is the quoted part, and
            // both inner spaces are kept.
            const size_t end = c.source.find_last_not_of(" \t");
            c.text = start == std::string::npos ? std::string() : Unquote(c.source.substr(start, end + 1 - start));
            if (c.text.empty()) error = verb + " takes TEXT";
        } else if (verb == "expect-scene" || verb == "expect-screen") {
            c.kind = verb == "expect-scene" ? Kind::ExpectScene : Kind::ExpectScreen;
            if (TakeWithin(words, c.seconds, error) && need(1, "NAME [within SECONDS]")) c.name = words[0];
        } else if (verb == "expect-text") {
            c.kind = Kind::ExpectText;
            if (TakeWithin(words, c.seconds, error)) {
                if (words.size() < 2) {
                    error = "expect-text takes PATH TEXT [within SECONDS]";
                } else {
                    c.name = words[0];
                    std::string rest;
                    // The text is put together again from words with single spaces, unlike that of
                    // type and say. A run of spaces written in the script is therefore compared as
                    // one space.
                    for (size_t i = 1; i < words.size(); ++i) rest += (i > 1 ? " " : "") + words[i];
                    c.text = Unquote(rest);
                }
            }
        } else if (verb == "expect-cell") {
            c.kind = Kind::ExpectCell;
            if (TakeWithin(words, c.seconds, error) && need(2, "ROW COL [within SECONDS]") &&
                (!ParseInt(words[0], c.row) || !ParseInt(words[1], c.col)))
                error = "expect-cell needs two whole numbers: ROW COL";
        } else if (verb == "debug") {
            c.kind = Kind::Debug;
            if (TakeWithin(words, c.seconds, error)) {
                if (words.empty() || words.size() > 2) {
                    error = "debug takes NAME [VALUE] [within SECONDS]";
                } else {
                    c.name = words[0];
                    // Kept apart from the text so that Run can tell running an option from setting
                    // it to a value.
                    c.hasValue = words.size() == 2;
                    if (c.hasValue) c.text = words[1];
                }
            }
        } else if (verb == "on-screen") {
            c.kind = Kind::OnScreen;
            // The count is tested first, so words[1] is read only when it exists. The screen goes
            // into `name` and the path to tap into `text`.
            if (words.size() != 3 || words[1] != "tap-object") {
                error = "on-screen takes NAME tap-object PATH";
            } else {
                c.name = words[0];
                c.text = words[2];
            }
        } else if (verb == "describe") {
            c.kind = Kind::Describe;
            if (words.size() > 1)
                error = "describe takes nothing or a PATH";
            else if (!words.empty())
                c.name = words[0];
        } else if (verb == "screenshot") {
            c.kind = Kind::Screenshot;
            if (need(1, "FILE")) c.name = words[0];
        } else if (verb == "quit" || verb == "pause" || verb == "resume" || verb == "kill") {
            c.kind = verb == "quit"     ? Kind::Quit
                     : verb == "pause"  ? Kind::Pause
                     : verb == "resume" ? Kind::Resume
                                        : Kind::Kill;
            need(0, "nothing");
        } else if (verb == "ads") {
            c.kind = Kind::Ads;
            c.name = words.empty() ? "" : words[0];
            if (c.name == "fill") {
                if (need(2, "fill on|off")) c.text = words[1];
                // The check for an empty error keeps the usage message from need: with the
                // argument missing, c.text is empty and would otherwise draw the second message as
                // well.
                if (error.empty() && c.text != "on" && c.text != "off") error = "ads fill takes on or off";
            } else if (c.name == "display-fail") {
                need(1, "display-fail");
            } else {
                error = "ads takes fill on|off or display-fail";
            }
        } else if (verb == "store") {
            c.kind = Kind::Store;
            c.name = words.empty() ? "" : words[0];
            if (c.name == "next") {
                if (need(2, "next fail|defer")) c.text = words[1];
                if (error.empty() && c.text != "fail" && c.text != "defer") error = "store next takes fail or defer";
            } else if (c.name == "approve-pending") {
                need(1, "approve-pending");
            } else if (c.name == "own" || c.name == "cancel" || c.name == "lapse") {
                // The joined usage string lives until the end of the full expression, and need
                // formats it into `error` before that, so the pointer is not kept.
                if (need(2, (c.name + " PRODUCT").c_str())) c.text = words[1];
            } else if (c.name == "init-delay") {
                if (need(2, "init-delay SECONDS") && (!ParseNumber(words[1], c.seconds) || c.seconds < 0))
                    error = "store init-delay needs a number of seconds";
            } else {
                error = "store takes next, approve-pending, own, cancel, lapse or init-delay";
            }
        } else {
            error = "unknown command \"" + verb + "\"";
        }
        if (!error.empty()) {
            parsed.error = fmt::format("line {}: {}: {}", number, c.source, error);
            // The commands read so far are dropped, so a caller gets either the whole script or an
            // error and cannot play half of it.
            parsed.commands.clear();
            return parsed;
        }
        parsed.commands.push_back(std::move(c));
    }
    return parsed;
}

ScriptRunner::ScriptRunner(std::string name, std::vector<ScriptCommand> commands, Screenshot screenshot)
    : _name(std::move(name)), _commands(std::move(commands)), _screenshot(std::move(screenshot)) {}

// To be called once before each frame. The order matters: the key goes up first, so it was down
// for one frame, then frames still owed to earlier input pass, then rules get their turn before
// the next command.
ScriptRunner::Status ScriptRunner::BeforeFrame() {
    if (_pendingKeyUp) {
        engine::Input::FeedKeyUp(static_cast<engine::KeyCode>(_pendingKeyUp));
        _pendingKeyUp = 0;
    }
    if (_framesLeft > 0) {
        --_framesLeft;
        return _status;
    }
    // A popup is answered ahead of the script's own commands, which could otherwise tap at
    // something the popup hides. When a rule tapped, failed or is still waiting, no command runs
    // in this call.
    if (AnswerScreens()) return _status;
    while (_status == Status::Running) {
        if (_next >= _commands.size()) {
            _status = Status::Done;
            break;
        }
        const ScriptCommand& c = _commands[_next];
        const bool first = !_started;
        _started = true;
        // The deadlines are set only on a command's first run, and _started keeps them through
        // later frames. With "within 5" begun at game time 10 and a time scale of 3, _until is 15
        // and the wall clock must advance 15 seconds.
        if (first) {
            _until = engine::Clock::UnscaledTime() + c.seconds;
            _wallUntil = WallSeconds() + c.seconds * engine::Automation::WallTimeScale();
        }
        // Hold leaves _next and _started as they are, so the same command is tried again in the
        // next call. A failure also comes back as Hold.
        if (Run(c) == Step::Hold) break;
        _started = false;
        ++_next;
        // The frame that follows this call is already the first one to pass, so it is counted
        // here. A tap asks for 2: this leaves 1, the next call lowers it to 0 and returns, and the
        // one after that runs the next command.
        if (_framesLeft > 0) {
            --_framesLeft;
            break;
        }
    }
    return _status;
}

// Goes through the rules in script order and deals with at most one open screen per call. True
// means that commands must wait in this frame, which is also the case after a failure or while the
// target is covered.
bool ScriptRunner::AnswerScreens() {
    if (_rules.empty() || !engine::Automation::HasScreenLister()) return false;
    const auto open = engine::Automation::OpenScreens();
    for (ScreenRule& rule : _rules) {
        if (std::find(open.begin(), open.end(), rule.command->name) == open.end()) {
            // A closed screen makes its rule ready again, so each new opening gets one tap. While
            // the screen stays open, `answered` prevents a second one.
            rule.answered = false;
            continue;
        }
        if (rule.answered) continue;
        std::string why;
        bool covered = false;
        const auto point = TapPoint(FindByPath(rule.command->text), why, covered);
        if (!point) {
            // A popup that is still coming in may be covered for a frame or two.
            if (!covered) Fail(*rule.command, "the screen " + rule.command->name + " is open, but " + why);
            return true;
        }
        engine::Log::Info(fmt::format("script {} line {}: {} is open, tapping {}", _name, rule.command->line,
                                      rule.command->name, rule.command->text));
        FeedTap(*point);
        rule.answered = true;
        // Returned without the countdown at the end of BeforeFrame, so the next two calls do
        // nothing but lower this count.
        _framesLeft = 2;
        return true;
    }
    return false;
}

// Records the message for Failure() and the log. It returns Hold so that Run can return it
// directly, and the changed status ends the loop in BeforeFrame.
ScriptRunner::Step ScriptRunner::Fail(const ScriptCommand& c, const std::string& why) {
    _status = Status::Failed;
    _failure = fmt::format("script {} line {} ({}): {}", _name, c.line, c.source, why);
    engine::Log::Error(_failure);
    return Step::Hold;
}

// Next when met, Hold while time is left, and otherwise a failure with `otherwise` as its reason.
// Without "within" both deadlines are the moment the command began, so an unmet expectation fails
// at its first check. The small margin absorbs rounding in the game clock.
ScriptRunner::Step ScriptRunner::Expect(const ScriptCommand& c, bool met, const std::string& otherwise) {
    if (met) return Step::Next;
    // The last frame before the time is up still counts.
    if (engine::Clock::UnscaledTime() + 1e-9 >= _until && WallSeconds() >= _wallUntil) {
        return Fail(c, c.seconds > 0 ? fmt::format("{} (waited {} s)", otherwise, c.seconds) : otherwise);
    }
    return Step::Hold;
}

ScriptRunner::Step ScriptRunner::Run(const ScriptCommand& c) {
    switch (c.kind) {
        // A wait goes by the game clock alone and ignores _wallUntil, so under a manual clock it
        // may pass in far less real time.
        case Kind::Wait: return engine::Clock::UnscaledTime() + 1e-9 >= _until ? Step::Next : Step::Hold;

        case Kind::Tap: {
            if (!engine::Automation::HasCellLocator())
                return Fail(c, "there is no board: nothing in the program locates board cells now");
            const auto world = engine::Automation::LocateCell(c.row, c.col);
            if (!world) return Fail(c, fmt::format("the board has no cell at row {} column {}", c.row, c.col));
            engine::Camera* camera = engine::Camera::Main();
            if (!camera) return Fail(c, "there is no main camera to see the board through");
            const engine::Vector3 screen = camera->WorldToScreenPoint(*world);
            FeedTap({screen.x, screen.y});
            // The press and the release are each seen in a frame of their own.
            _framesLeft = 2;
            return Step::Next;
        }

        case Kind::TapObject: {
            std::string why;
            bool covered = false;
            const auto point = TapPoint(FindByPath(c.name), why, covered);
            if (!point) return Fail(c, why);
            FeedTap(*point);
            _framesLeft = 2;
            return Step::Next;
        }

        case Kind::Key:
            engine::Input::FeedKeyDown(static_cast<engine::KeyCode>(c.keyCode));
            // The code is kept so that BeforeFrame can feed the release at its next call, which
            // leaves the key down for one whole frame.
            _pendingKeyUp = c.keyCode;
            _framesLeft = 1;
            return Step::Next;

        case Kind::Type: {
            engine::GameObject* selected = engine::EventSystem::GetCurrentSelected();
            auto* field = selected ? selected->GetComponent<engine::InputField>() : nullptr;
            // The typed text goes to the input system and not to a named field, so the focus is
            // checked first to make a missing one show up as a failure here.
            if (!field || !field->IsFocused()) return Fail(c, "no input field has the focus (tap one first)");
            engine::Input::FeedText(c.text);
            _framesLeft = 1;
            return Step::Next;
        }

        case Kind::ExpectScene: {
            const std::string active = engine::SceneManager::GetActiveScene().GetName();
            const bool loading = engine::SceneManager::IsLoading();
            return Expect(
                c, !loading && active == c.name,
                fmt::format("expected the scene {}, the active scene is {}{}", c.name,
                            active.empty() ? std::string("none") : active, loading ? " (a load is under way)" : ""));
        }

        case Kind::ExpectScreen: {
            // A missing lister fails at once, whatever time "within" gives. Only the opening of
            // the screen itself is waited for.
            if (!engine::Automation::HasScreenLister())
                return Fail(c, "nothing in the program lists the open screens now");
            const auto open = engine::Automation::OpenScreens();
            return Expect(c, std::find(open.begin(), open.end(), c.name) != open.end(),
                          fmt::format("expected the screen {} to be open; open screens: {}", c.name, Joined(open)));
        }

        case Kind::ExpectText: {
            engine::GameObject* target = FindByPath(c.name);
            engine::Text* text = target ? target->GetComponentInChildren<engine::Text>(true) : nullptr;
            // A missing object or text goes through Expect and not Fail, because it may still
            // appear within the time given.
            if (!target) return Expect(c, false, "no object at this path");
            if (!text) return Expect(c, false, "the object has no text");
            return Expect(c, text->GetText() == c.text,
                          fmt::format("expected the text \"{}\", it reads \"{}\"", c.text, text->GetText()));
        }

        case Kind::ExpectCell: {
            if (!engine::Automation::HasCellLocator()) return Fail(c, "nothing in the program locates board cells now");
            return Expect(c, engine::Automation::LocateCell(c.row, c.col).has_value(),
                          fmt::format("the board has no cell at row {} column {}", c.row, c.col));
        }

        case Kind::Say:
            // Flushed at once: a driver may be timing how soon the line comes.
            std::cout << c.text << std::endl;
            return Step::Next;

        // The rule points into _commands, which must therefore not be changed after construction:
        // an added or removed element could move the commands and leave the pointer dangling.
        case Kind::OnScreen: _rules.push_back({&c}); return Step::Next;

        case Kind::Describe: {
            std::string text;
            if (c.name.empty()) {
                text = engine::DescribeScene({.Paths = true, .Inactive = true});
            } else {
                engine::GameObject* target = FindByPath(c.name);
                if (!target) return Fail(c, "no object at this path");
                text = engine::DescribeObject(*target, {.Paths = true, .Inactive = true});
            }
            // Flushed so that a driver reading the output through a pipe gets the whole tree
            // before the script goes on.
            std::fputs(text.c_str(), stdout);
            std::fflush(stdout);
            return Step::Next;
        }

        case Kind::Screenshot:
            // The callback may be empty, and calling an empty std::function throws, so it is
            // tested first.
            if (!_screenshot || !_screenshot(c.name)) return Fail(c, "the screenshot could not be written");
            return Step::Next;

        case Kind::Quit:
            engine::Application::Quit();
            // Done ends the loop in BeforeFrame at once, so commands after quit do not run.
            _status = Status::Done;
            return Step::Next;

        // A phone takes the focus first and pauses after it, and on the way
        // back resumes before it gives the focus back.
        case Kind::Pause:
            engine::Input::Reset();
            engine::Application::SetFocus(false);
            engine::Application::SetPaused(true);
            _framesLeft = 1;
            return Step::Next;
        case Kind::Resume:
            engine::Application::SetPaused(false);
            engine::Application::SetFocus(true);
            _framesLeft = 1;
            return Step::Next;

        case Kind::Debug: {
            // The console starts once the configuration is read, which may
            // come a moment after the first scene shows: "within" waits for it.
            if (!sdk::DebugConsole::IsInitialized())
                return Expect(c, false,
                              "the debug console is not started (a development build starts it with "
                              "SRDebugEnabled or --debug-console, once the configuration is read)");
            // As if the option were pressed on the debug console's panel.
            std::string answer;
            // A null pointer means that no value was given. On failure `answer` holds the reason,
            // and on success the text for the log.
            if (!sdk::DebugConsole::Run(c.name, c.hasValue ? &c.text : nullptr, answer)) return Fail(c, answer);
            engine::Log::Info(fmt::format("script {} line {}: debug {}", _name, c.line, answer));
            _framesLeft = 1;
            return Step::Next;
        }

        case Kind::Ads:
            // ParseScript lets through only "fill" and "display-fail", so the else branch can
            // stand for the latter. The last branch for the store rests on the same rule and means
            // "init-delay".
            if (c.name == "fill")
                sdk::AdMediationSdk::SetFill(c.text == "on");
            else
                sdk::AdMediationSdk::FailNextDisplay();
            return Step::Next;

        case Kind::Store:
            if (c.name == "next") {
                sdk::StoreSdk::SetNextOutcome(c.text == "fail" ? sdk::StoreSdk::Outcome::Fail
                                                               : sdk::StoreSdk::Outcome::Defer);
            } else if (c.name == "approve-pending") {
                // Approving nothing is a failure, so that a script notices when the purchase it
                // counted on was never deferred.
                if (sdk::StoreSdk::ApprovePending() == 0) return Fail(c, "the store holds no deferred purchase");
            } else if (c.name == "own") {
                sdk::StoreSdk::Own(c.text);
            } else if (c.name == "cancel") {
                if (!sdk::StoreSdk::CancelSubscription(c.text))
                    return Fail(c, "the store holds no subscription " + c.text);
            } else if (c.name == "lapse") {
                if (!sdk::StoreSdk::LapseSubscription(c.text))
                    return Fail(c, "the store holds no subscription " + c.text);
            } else {
                sdk::StoreSdk::SetInitDelay(c.seconds);
            }
            return Step::Next;

        case Kind::Kill:
            // No frame more, no clean-up: whatever the program has not stored
            // by now is lost, as when the system kills an app.
            engine::Log::Info(fmt::format("script {} line {}: kill", _name, c.line));
            // SIGKILL cannot be caught and leaves no time for buffers to be written, so all open C
            // output streams are flushed first to keep the log line above.
            std::fflush(nullptr);
            ::kill(::getpid(), SIGKILL);
            return Step::Hold;
    }
    return Step::Next;
}

}  // namespace quorlin::host
