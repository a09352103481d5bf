#pragma once
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "engine/AudioPlayback.h"
#include "engine/Event.h"

namespace quorlin::host {

// Makes what the audio sources play audible in the window: every record of
// engine::AudioPlayback becomes a voice, and the sound device's thread asks
// for samples. There are no sound files: each clip sounds as a tone made
// from its name (a short chime for a sound, a little looping tune for a clip
// that loops), so every clip of the "Audio" and the gameplay tables is told
// apart by ear. Headless runs make no mixer and stay silent.
class HostAudio {
public:
    static constexpr int kSampleRate = 22050;

    HostAudio();
    HostAudio(const HostAudio&) = delete;
    HostAudio& operator=(const HostAudio&) = delete;

    // Fills `frames` mono 16-bit samples; called on the sound device's thread.
    void Mix(int16_t* out, int frames);
    // Voices sounding now (for tests and logs).
    size_t VoiceCount();

private:
    struct Voice {
        uint64_t source = 0;
        uint32_t tone = 0;  // from the clip's name
        bool oneShot = false;
        bool loop = false;
        bool paused = false;
        float volume = 1;
        double length = 1;  // seconds; a loop starts over after it
        double time = 0;    // seconds played
    };
    void OnRecord(const engine::AudioPlayRecord& record);
    static float Sample(const Voice& voice);

    std::mutex _mutex;
    std::vector<Voice> _voices;
    bool _devicePaused = false;  // the application is paused: nothing sounds or moves on
    engine::Event<const engine::AudioPlayRecord&>::Handle _records;
};

}  // namespace quorlin::host
