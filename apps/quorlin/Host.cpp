#include "apps/quorlin/Host.h"

#include <SDL_events.h>
#include <fmt/format.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <mutex>
#include <optional>
#include <sstream>
#include <thread>

#include "apps/quorlin/DrawList.h"
#include "apps/quorlin/HostAudio.h"
#include "apps/quorlin/HostEvents.h"
#include "apps/quorlin/HostOptions.h"
#include "apps/quorlin/HostScript.h"
#include "apps/quorlin/HostVideo.h"
#include "engine/Application.h"
#include "engine/ChangeCounter.h"
#include "engine/Clipboard.h"
#include "engine/Clock.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/PlayerPrefs.h"
#include "engine/Screen.h"
#include "engine/Statics.h"
#include "engine/WebRequest.h"
#include "game/Modules/StartupHookRunner.h"
#include "game/Modules/Utility/Backend/BackendSettings.h"
#include "game/Modules/Utility/SceneHandler/SceneHandler.h"
#include "game/Modules/Utils/SRDebug/SRInitter.h"

namespace quorlin::host {
namespace {

namespace fs = std::filesystem;
using Steady = std::chrono::steady_clock;

// The log file is kept from run to run; past this size the old one is moved
// aside so a long-lived data folder does not grow without end.
constexpr std::uintmax_t kLogRotateBytes = 4u << 20;
// A frame that took longer (a breakpoint, a suspended laptop) counts as this
// long, so timers and tweens do not leap.
constexpr double kMaxFrameSeconds = 0.25;
// The first scene should be there within this many frames; past them the
// start-up goes on so the player is not left before a blank window for ever.
constexpr int kFirstSceneFrames = 600;

std::atomic<bool> gStopSignal{false};  // set by SIGINT/SIGTERM in headless runs

void OnStopSignal(int) { gStopSignal = true; }

std::string UtcStamp() {
    const auto now = std::chrono::system_clock::now();
    const std::time_t t = std::chrono::system_clock::to_time_t(now);
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm utc{};
    gmtime_r(&t, &utc);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y-%m-%dT%H:%M:%S", &utc);
    return fmt::format("{}.{:03}Z", buf, ms);
}

// Every log message goes to "quorlin.log" in the data folder; errors are
// also printed, so a failed start is seen without opening the file.
class LogFile {
public:
    explicit LogFile(const fs::path& file) {
        std::error_code ec;
        if (fs::exists(file, ec) && fs::file_size(file, ec) > kLogRotateBytes)
            fs::rename(file, fs::path(file).concat(".1"), ec);
        _out.open(file, std::ios::app);
        if (!_out) std::cerr << "quorlin: cannot write the log file " << file.string() << "\n";
        _id = engine::Log::AddHandler(
            [this](engine::LogLevel level, const std::string& message) { Write(level, message); });
        // This handler prints the errors itself.
        engine::Log::SetEchoToStderr(false);
    }
    ~LogFile() {
        engine::Log::RemoveHandler(_id);
        engine::Log::SetEchoToStderr(true);
    }
    LogFile(const LogFile&) = delete;
    LogFile& operator=(const LogFile&) = delete;

private:
    void Write(engine::LogLevel level, const std::string& message) {
        std::lock_guard lock(_mutex);
        if (_out) _out << UtcStamp() << " [" << engine::LogLevelName(level) << "] " << message << std::endl;
        if (level >= engine::LogLevel::Error)
            std::cerr << "quorlin: " << engine::LogLevelName(level) << ": " << message << std::endl;
    }
    std::mutex _mutex;
    std::ofstream _out;
    int _id = 0;
};

// What the window shows: the engine's picture, drawn again only when it
// may have changed.
class Window {
public:
    explicit Window(HostVideo& video) : _video(video) {}

    void UpdateSize() {
        _width = _video.Width();
        _height = _video.Height();
        _pointScale = _video.PixelsPerPoint();
        engine::Screen::SetResolution(std::max(1, _width), std::max(1, _height));
        _dirty = true;
    }
    float PixelsPerPoint() const { return _pointScale; }
    // Draws the engine's picture when it differs from what the window shows.
    // The engine counts every change it could show: while the count stands
    // still (an idle frame) the picture on screen is still right and the
    // draw list is not even built. A change that moves nothing visible (a
    // value set back, something off screen) leaves the digest as it was.
    void Present() {
        const uint64_t changes = engine::ChangeCounter::Visible();
        if (!_dirty && changes == _shownChanges) return;
        _shownChanges = changes;
        const DrawList list = BuildDrawList(_width, _height);
        const uint64_t digest = list.Digest();
        if (!_dirty && digest == _shown) return;
        _video.Show(list);
        _shown = digest;
        _dirty = false;
        ++_presented;
    }
    void Invalidate() { _dirty = true; }
    int Width() const { return _width; }
    int Height() const { return _height; }
    long long Presented() const { return _presented; }

private:
    HostVideo& _video;
    int _width = 1080, _height = 1920;
    float _pointScale = 1;
    uint64_t _shown = 0;
    uint64_t _shownChanges = 0;
    bool _dirty = true;
    long long _presented = 0;
};

class HostRun {
public:
    explicit HostRun(HostOptions options) : _o(std::move(options)) {}

    int Run() {
        std::optional<ScriptRunner> script;
        if (!_o.ScriptFile.empty()) {
            std::ifstream in(_o.ScriptFile, std::ios::binary);
            std::ostringstream text;
            text << in.rdbuf();
            ParsedScript parsed = ParseScript(text.str());
            if (!in && !in.eof()) parsed.error = "cannot be read";
            if (!parsed.error.empty()) {
                engine::Log::Error(fmt::format("script {} {}", _o.ScriptFile, parsed.error));
                return 2;
            }
            script.emplace(_o.ScriptFile, std::move(parsed.commands),
                           [this](const std::string& file) { return Screenshot(file); });
        }

        if (_o.Headless) {
            // Nothing is shown: SDL is loaded only if a picture is asked for.
            engine::Screen::SetResolution(_o.Width, _o.Height);
            std::signal(SIGINT, OnStopSignal);
            std::signal(SIGTERM, OnStopSignal);
        } else {
            _video = LoadHostVideo(false);
            if (!_video || !_video->OpenWindow()) return 1;
            _window = std::make_unique<Window>(*_video);
            UpdateWindowSize();
            // What the game plays is heard in the window (never headless).
            _audio = std::make_unique<HostAudio>();
            _video->OpenAudio(HostAudio::kSampleRate,
                              [audio = _audio.get()](int16_t* out, int frames) { audio->Mix(out, frames); });
            // Copied texts (the user id of the profile) reach the desktop's clipboard.
            engine::Clipboard::SetSystemClipboard([this] { return _video->ClipboardText(); },
                                                  [this](const std::string& text) { _video->SetClipboardText(text); });
        }
        engine::Application::SetPlatform("Desktop");
        if (_o.ManualClock)
            engine::Clock::UseManual(
                std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
                    .count());

        engine::Log::Info(fmt::format("Host: start ({}, {} fps, data folder {})", _o.Headless ? "headless" : "window",
                                      _o.Fps, engine::Paths::DataDir().string()));
        SRInitter::SetForcedOn(_o.DebugConsole && engine::Application::IsDevelopmentBuild());
        if (_o.DebugConsole && !engine::Application::IsDevelopmentBuild())
            engine::Log::Error("Host: --debug-console: this is a release build, which has no debug console");
        // The content server asks for the backend's client certificate too.
        engine::WebRequest::Configure(BackendSettings::Load().HttpSettings());
        StartupHookRunner::RunBeforeFirstScene();
        SceneHandler::LoadScene(SceneType::Initial, "Host", false);

        const int code = Loop(script ? &*script : nullptr);

        if (!_o.ScreenshotFile.empty() && !Screenshot(_o.ScreenshotFile) && code == 0) return 1;
        engine::Log::Info(
            fmt::format("Host: end after {} frames ({} drawn)", _frames, _window ? _window->Presented() : 0));
        _window.reset();
        if (!_o.Headless) engine::Clipboard::SetSystemClipboard(nullptr, nullptr);
        _video.reset();
        // Quitting is a quiet moment for the store's backup copy; dropping
        // the state below waits for it.
        engine::PlayerPrefs::Backup();
        // The program never shuts down on its own (every value is stored as
        // it changes); dropping its state here stops its worker threads
        // before the libraries they use are torn down at exit.
        engine::Statics::ResetAll();
        return code;
    }

private:
    int Width() const { return _window ? _window->Width() : _o.Width; }
    int Height() const { return _window ? _window->Height() : _o.Height; }

    bool Screenshot(const std::string& file) {
        if (!_video) _video = LoadHostVideo(true);
        if (!_video) return false;
        const bool ok = _video->SavePng(BuildDrawList(Width(), Height()), Width(), Height(), file);
        if (ok) engine::Log::Info("Host: screenshot " + file);
        return ok;
    }

    void Handle(const SDL_Event& e) {
        HostEvents::Requests requests;
        _events.Apply(e, requests);
        if (requests.close) _closed = true;
        if (requests.resized) UpdateWindowSize();
        if (requests.redraw) _window->Invalidate();
    }

    void UpdateWindowSize() {
        _window->UpdateSize();
        _events.SetPointMapping(_window->PixelsPerPoint(), _window->Height());
    }

    // Sleeps until the next frame is due, then takes the window events that came meanwhile.
    void WaitForFrame(Steady::time_point due) {
        if (_window) {
            _video->WaitForEvents(due, [this](const SDL_Event& e) { Handle(e); });
            return;
        }
        const auto left = due - Steady::now();
        if (left > Steady::duration::zero()) std::this_thread::sleep_for(left);
    }

    int Loop(ScriptRunner* script) {
        const double step = 1.0 / _o.Fps;
        const auto stepDuration = std::chrono::duration_cast<Steady::duration>(std::chrono::duration<double>(step));
        // Manual clock in a headless run: frames as fast as the machine goes.
        const bool paced = !(_o.Headless && _o.ManualClock);
        auto due = Steady::now();
        auto last = due;
        bool started = false;
        for (;;) {
            if (paced)
                WaitForFrame(due);
            else if (_window)
                _video->WaitForEvents(Steady::now(), [this](const SDL_Event& e) { Handle(e); });
            if (_closed || gStopSignal) break;

            if (script && started && script->GetStatus() == ScriptRunner::Status::Running) {
                script->BeforeFrame();
                if (script->GetStatus() == ScriptRunner::Status::Failed) return 1;
                if (script->GetStatus() == ScriptRunner::Status::Done) {
                    engine::Log::Info("Host: script " + _o.ScriptFile + " done");
                    if (_o.Headless) break;
                }
            }

            // A paced frame counts the time from the frame before by the
            // schedule: one step while the frames keep it, however late the
            // thread woke, so that what the game times (a 0.05 s tween is
            // three frames at 60 fps) does not shift by a frame with the
            // machine's load; after a stall, when the schedule starts afresh
            // below, the real time that passed.
            double dt = step;
            if (!_o.ManualClock) {
                if (due - last != stepDuration)
                    dt = std::clamp(std::chrono::duration<double>(due - last).count(), 0.0, kMaxFrameSeconds);
                last = due;
            }
            engine::Application::Tick(dt);
            ++_frames;

            // The hooks that wait for the first scene run once it has loaded.
            if (!started && (!SceneHandler::IsSceneLoadInProgress() || _frames >= kFirstSceneFrames)) {
                if (SceneHandler::GetCurrentScene() != SceneType::Initial)
                    engine::Log::Error("Host: the first scene (Initial) did not load; starting without it");
                StartupHookRunner::RunAfterFirstScene();
                started = true;
            }

            if (_window) _window->Present();
            if (engine::Application::QuitRequested()) break;
            if (_o.Frames > 0 && _frames >= _o.Frames) break;

            due += stepDuration;
            // Behind by more than a few frames (a stall): start afresh rather than race.
            if (Steady::now() - due > 4 * stepDuration) due = Steady::now();
        }
        if (script && script->GetStatus() == ScriptRunner::Status::Running && _o.Headless && !_closed) {
            // The run ended (frame limit, quit) before the script did: what it
            // still expected was never checked.
            engine::Log::Error(fmt::format("script {}: the run ended before the script did", _o.ScriptFile));
            return 1;
        }
        return 0;
    }

    HostOptions _o;
    // Declared before the video, so it outlives the sound device's thread.
    std::unique_ptr<HostAudio> _audio;
    std::unique_ptr<HostVideo> _video;
    std::unique_ptr<Window> _window;
    long long _frames = 0;
    HostEvents _events;
    bool _closed = false;
};

}  // namespace

int RunHost(int argc, const char* const* argv) {
    HostOptions options;
    int exitCode = 0;
    if (!ParseHostOptions(argc, argv, options, exitCode)) return exitCode;
    if (!options.DataDir.empty()) engine::Paths::SetDataDirOverride(options.DataDir);
    gStopSignal = false;
    std::error_code ec;
    fs::create_directories(engine::Paths::DataDir(), ec);
    LogFile log(engine::Paths::DataDir() / "quorlin.log");
    return HostRun(std::move(options)).Run();
}

}  // namespace quorlin::host
