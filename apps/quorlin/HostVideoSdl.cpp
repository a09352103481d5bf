// The host's SDL side, built into the module that the host loads when it
// first needs a window or a picture (see HostVideo.h).
#include <SDL.h>
#include <SDL_syswm.h>
#include <SDL_ttf.h>
#include <poll.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "apps/quorlin/HostRenderer.h"
#include "apps/quorlin/HostVideo.h"
#include "engine/Log.h"

namespace quorlin::host {
namespace {

class SdlVideo final : public HostVideo {
public:
    bool Start(bool headless) {
        if (headless) {
            // Nothing is shown; SDL is used only for pictures on surfaces.
            SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
            if (SDL_Init(0) != 0) engine::Log::Warning(std::string("Host: SDL: ") + SDL_GetError());
        } else if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
            engine::Log::Error(std::string("Host: no display: ") + SDL_GetError() +
                               " (run with --headless where there is no screen)");
            return false;
        }
        _started = true;
        if (TTF_Init() != 0) engine::Log::Error(std::string("Host: fonts unavailable: ") + TTF_GetError());
        return true;
    }

    ~SdlVideo() override {
        // The device's thread stops before what it fills from goes.
        if (_audio) SDL_CloseAudioDevice(_audio);
        _renderer.reset();
        if (_sdl) SDL_DestroyRenderer(_sdl);
        if (_window) SDL_DestroyWindow(_window);
        if (!_started) return;
        TTF_Quit();
        SDL_Quit();
    }

    bool OpenAudio(int sampleRate, std::function<void(int16_t*, int)> fill) override {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            engine::Log::Warning(std::string("Host: no sound: ") + SDL_GetError());
            return false;
        }
        _fill = std::move(fill);
        SDL_AudioSpec want{};
        want.freq = sampleRate;
        want.format = AUDIO_S16SYS;
        want.channels = 1;
        want.samples = 1024;
        want.callback = &SdlVideo::FillAudio;
        want.userdata = this;
        SDL_AudioSpec have{};
        // SDL converts to whatever the device wants.
        _audio = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
        if (!_audio) {
            engine::Log::Warning(std::string("Host: no sound device: ") + SDL_GetError());
            // Nothing is heard, so nothing of the sound system stays awake
            // (it would look for new devices ten times a second).
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            return false;
        }
        SDL_PauseAudioDevice(_audio, 0);
        return true;
    }

    bool OpenWindow() override {
        SDL_Rect usable{0, 0, 1080, 1920};
        if (SDL_GetDisplayUsableBounds(0, &usable) != 0) usable = {0, 0, 1080, 1920};
        // 16:9 portrait inside 90% of the screen, never larger than the reference.
        int h = std::min(1920, usable.h * 9 / 10);
        int w = h * 9 / 16;
        if (w > usable.w * 9 / 10) {
            w = usable.w * 9 / 10;
            h = w * 16 / 9;
        }
        _window = SDL_CreateWindow("Quorlin", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, std::max(w, 90),
                                   std::max(h, 160), SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        if (!_window) {
            engine::Log::Error(std::string("Host: cannot open the window: ") + SDL_GetError());
            return false;
        }
        _sdl = SDL_CreateRenderer(_window, -1, SDL_RENDERER_ACCELERATED);
        if (!_sdl) _sdl = SDL_CreateRenderer(_window, -1, SDL_RENDERER_SOFTWARE);
        if (!_sdl) {
            engine::Log::Error(std::string("Host: cannot draw in the window: ") + SDL_GetError());
            return false;
        }
        _renderer = std::make_unique<HostRenderer>(_sdl);
#if defined(SDL_VIDEO_DRIVER_X11)
        SDL_SysWMinfo info;
        SDL_VERSION(&info.version);
        if (SDL_GetWindowWMInfo(_window, &info) && info.subsystem == SDL_SYSWM_X11)
            _displaySocket = ConnectionNumber(info.info.x11.display);
#endif
        return true;
    }

    int Width() const override { return Size().first; }
    int Height() const override { return Size().second; }
    float PixelsPerPoint() const override {
        int ww = 1, wh = 1;
        if (_window) SDL_GetWindowSize(_window, &ww, &wh);
        return ww > 0 ? static_cast<float>(Width()) / static_cast<float>(ww) : 1.0f;
    }

    void WaitForEvents(std::chrono::steady_clock::time_point due,
                       const std::function<void(const SDL_Event&)>& handle) override {
        // The engine reads input only in its frame, so the events that came
        // while it slept are taken once, when the frame is due: an idle
        // window's frame costs one wake-up (waiting on the display instead
        // looks at it three times a frame).
        std::this_thread::sleep_until(due);
        if (!_window) return;
        SDL_Event e;
        if (DisplayQuiet()) {
            // What SDL queued by itself (a quit signal, a window change it made).
            while (SDL_PeepEvents(&e, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) == 1) handle(e);
            return;
        }
        while (SDL_PollEvent(&e)) handle(e);
        _framesSincePump = 0;
        _mayHoldEvents = false;
    }

    void Show(const DrawList& list) override {
        if (!_renderer) return;
        _renderer->Draw(list);
        SDL_RenderPresent(_sdl);
        _mayHoldEvents = true;
    }

    bool SavePng(const DrawList& list, int width, int height, const std::string& file) override {
        return HostRenderer::SavePng(list, width, height, file);
    }

    std::string ClipboardText() override {
        _mayHoldEvents = true;
        char* text = SDL_GetClipboardText();
        std::string out = text ? text : "";
        SDL_free(text);
        return out;
    }
    void SetClipboardText(const std::string& text) override {
        _mayHoldEvents = true;
        if (SDL_SetClipboardText(text.c_str()) != 0)
            engine::Log::Error(std::string("Host: clipboard: ") + SDL_GetError());
    }

private:
    std::pair<int, int> Size() const {
        int w = 0, h = 0;
        if (_sdl) SDL_GetRendererOutputSize(_sdl, &w, &h);
        return {w, h};
    }

    bool _started = false;
    static void SDLCALL FillAudio(void* self, Uint8* stream, int bytes) {
        static_cast<SdlVideo*>(self)->_fill(reinterpret_cast<int16_t*>(stream), bytes / 2);
    }

    // Whether the X display has sent nothing since SDL last read from it, so
    // that SDL's look at it (a few system calls) can be left out. Calls
    // that talk with the display (drawing, the clipboard) may read events
    // along with their answers, and SDL's own periodic duties (keeping the
    // screen saver off) want a look now and then: after those it looks.
    bool DisplayQuiet() {
        if (_displaySocket < 0 || _mayHoldEvents || ++_framesSincePump >= kPumpAtLeastEvery) return false;
        pollfd socket{_displaySocket, POLLIN, 0};
        return ::poll(&socket, 1, 0) == 0;
    }
    static constexpr int kPumpAtLeastEvery = 30;  // frames

    int _displaySocket = -1;
    bool _mayHoldEvents = true;
    int _framesSincePump = 0;
    SDL_Window* _window = nullptr;
    SDL_AudioDeviceID _audio = 0;
    std::function<void(int16_t*, int)> _fill;
    SDL_Renderer* _sdl = nullptr;
    std::unique_ptr<HostRenderer> _renderer;
};

}  // namespace
}  // namespace quorlin::host

extern "C" __attribute__((visibility("default"))) quorlin::host::HostVideo* QuorlinCreateHostVideo(bool headless) {
    auto video = std::make_unique<quorlin::host::SdlVideo>();
    if (!video->Start(headless)) return nullptr;
    return video.release();
}
