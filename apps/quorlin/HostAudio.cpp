#include "apps/quorlin/HostAudio.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace quorlin::host {
namespace {
// A pentatonic scale: any two of its notes sound well together.
constexpr std::array<int, 5> kScale{0, 2, 4, 7, 9};
constexpr double kTuneStep = 0.3;     // seconds per note of a looping tune
constexpr double kChimeLength = 0.5;  // a sound is never longer than this

uint32_t NameHash(const std::string& name) {
    uint32_t h = 2166136261u;
    for (unsigned char c : name) h = (h ^ c) * 16777619u;
    return h;
}

double NoteFrequency(int semitonesOverA3) { return 220.0 * std::pow(2.0, semitonesOverA3 / 12.0); }
}  // namespace

HostAudio::HostAudio()
    : _devicePaused(engine::AudioPlayback::DevicePaused()),
      _records(engine::AudioPlayback::OnRecord().Subscribe(
          [this](const engine::AudioPlayRecord& record) { OnRecord(record); })) {}

void HostAudio::OnRecord(const engine::AudioPlayRecord& record) {
    using Kind = engine::AudioPlayRecord::Kind;
    std::lock_guard lock(_mutex);
    auto ofSource = [&](const Voice& v) { return v.source == record.sourceId && !v.oneShot; };
    switch (record.kind) {
        case Kind::Play:
        case Kind::PlayOneShot: {
            // A source plays one clip at a time; its one-shots sound on beside it.
            if (record.kind == Kind::Play) std::erase_if(_voices, ofSource);
            Voice v;
            v.source = record.sourceId;
            v.tone = NameHash(record.clip);
            v.oneShot = record.kind == Kind::PlayOneShot;
            v.loop = record.loop;
            v.volume = record.mute ? 0.0f : record.volume;
            const double clip = engine::AudioPlayback::ClipLength(record.clip);
            v.length = v.loop ? std::max(clip, 8 * kTuneStep) : std::min(clip, kChimeLength);
            v.time = v.loop ? std::fmod(record.startTime, v.length) : 0.0;
            _voices.push_back(v);
            break;
        }
        case Kind::Stop: std::erase_if(_voices, ofSource); break;
        case Kind::Pause:
        case Kind::UnPause:
            for (Voice& v : _voices)
                if (ofSource(v)) v.paused = record.kind == Kind::Pause;
            break;
        case Kind::Change:
            for (Voice& v : _voices)
                if (ofSource(v)) v.volume = record.mute ? 0.0f : record.volume;
            break;
        case Kind::DevicePause:
        case Kind::DeviceResume: _devicePaused = record.kind == Kind::DevicePause; break;
    }
}

float HostAudio::Sample(const Voice& v) {
    if (v.loop) {
        // A tune of eight notes picked from the clip's name, each note fading.
        const int step = static_cast<int>(v.time / kTuneStep) % 8;
        const int note = kScale[(v.tone >> (step * 3)) % kScale.size()];
        const double inNote = std::fmod(v.time, kTuneStep);
        const double envelope = std::min(1.0, inNote / 0.01) * std::exp(-inNote * 4.0);
        return static_cast<float>(0.12 * envelope * std::sin(2 * std::numbers::pi * NoteFrequency(note) * v.time));
    }
    // A chime: a note of the clip's own over two octaves, struck and fading.
    const int note = kScale[v.tone % kScale.size()] + 12 * static_cast<int>((v.tone >> 4) % 3);
    const double envelope = std::min(1.0, v.time / 0.004) * std::exp(-v.time * 9.0);
    const double f = NoteFrequency(note);
    return static_cast<float>(
        0.3 * envelope *
        (std::sin(2 * std::numbers::pi * f * v.time) + 0.3 * std::sin(4 * std::numbers::pi * f * v.time)));
}

void HostAudio::Mix(int16_t* out, int frames) {
    std::lock_guard lock(_mutex);
    if (_devicePaused) {
        // The application is paused: silence, and every voice waits where it is.
        std::fill(out, out + frames, int16_t{0});
        return;
    }
    const double dt = 1.0 / kSampleRate;
    for (int i = 0; i < frames; ++i) {
        float sum = 0;
        for (Voice& v : _voices) {
            if (v.paused) continue;
            sum += v.volume * Sample(v);
            v.time += dt;
            if (v.loop && v.time >= v.length) v.time = std::fmod(v.time, v.length);
        }
        out[i] = static_cast<int16_t>(std::clamp(sum, -1.0f, 1.0f) * 32000.0f);
    }
    std::erase_if(_voices, [](const Voice& v) { return !v.loop && v.time >= v.length; });
}

size_t HostAudio::VoiceCount() {
    std::lock_guard lock(_mutex);
    return _voices.size();
}

}  // namespace quorlin::host
