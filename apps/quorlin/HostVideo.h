#pragma once
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "apps/quorlin/DrawList.h"

union SDL_Event;

namespace quorlin::host {

// Everything the host does through SDL: the window with its events and
// clipboard, and pictures drawn off-screen and written as PNG files.
//
// It lives in a module of its own (libquorlin_video.so beside the program),
// loaded when it is first needed: SDL, its fonts and its image writing pull
// in some sixty shared libraries (display servers, sound, font shaping,
// image formats) that a headless run which takes no screenshot never uses,
// and loading them is most of the time before the program's first line.
// Programs that link the module's code in (the tests) use it directly.
class HostVideo {
public:
    virtual ~HostVideo() = default;

    // Opens the window: portrait, the reference space scaled to fit the
    // screen. False, with a logged error, when there is no display or
    // nothing can draw in it.
    virtual bool OpenWindow() = 0;
    // The window's drawable in pixels, and its pixels per window point.
    virtual int Width() const = 0;
    virtual int Height() const = 0;
    virtual float PixelsPerPoint() const = 0;
    // Sleeps until `due`, then hands the window's events that came meanwhile
    // to `handle`; without a window it only sleeps.
    virtual void WaitForEvents(std::chrono::steady_clock::time_point due,
                               const std::function<void(const SDL_Event&)>& handle) = 0;
    // Draws the list in the window and shows it.
    virtual void Show(const DrawList& list) = 0;
    // Renders a list off-screen and writes it as a PNG. False, with a
    // logged error, when the picture cannot be made or written.
    virtual bool SavePng(const DrawList& list, int width, int height, const std::string& file) = 0;
    // Opens the sound device: mono 16-bit samples at `sampleRate`, asked of
    // `fill` on the device's own thread until the video is gone. False, with
    // a logged warning, when there is no sound device (the game plays on
    // silently).
    virtual bool OpenAudio(int sampleRate, std::function<void(int16_t*, int)> fill) = 0;
    // The desktop's clipboard; a text that cannot be set is a logged error.
    virtual std::string ClipboardText() = 0;
    virtual void SetClipboardText(const std::string& text) = 0;
};

// Loads the module and starts SDL: headless for pictures only (no display
// is needed), else for a window. Null, with a logged error, when the module
// or SDL cannot be started.
std::unique_ptr<HostVideo> LoadHostVideo(bool headless);

}  // namespace quorlin::host

// The module's one entry point, looked up by name when the module is loaded.
extern "C" quorlin::host::HostVideo* QuorlinCreateHostVideo(bool headless);
