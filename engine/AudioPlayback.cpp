/*
 * Keeps a growing log of sound calls and tells subscribers of each new entry, beside a table of
 * clip lengths and the held state of the output. Every entry goes through Record, including those
 * SetDevicePaused builds when the held state changes. Clear empties only the log.
 */
#include "engine/AudioPlayback.h"

#include <map>

#include "engine/Clock.h"
#include "engine/Statics.h"

namespace engine {
namespace {
struct State {
    std::vector<AudioPlayRecord> records;
    std::map<std::string, float> lengths;
    Event<const AudioPlayRecord&> onRecord;
    bool devicePaused = false;
};
State& S() { return StaticState<State>::Get(); }
}  // namespace

void AudioPlayback::Record(AudioPlayRecord record) {
    auto& s = S();
    s.records.push_back(std::move(record));
    // Handlers get a copy: one that records again or clears the log would otherwise be left with a
    // dangling reference.
    const AudioPlayRecord copy = s.records.back();
    s.onRecord.Invoke(copy);
}

const std::vector<AudioPlayRecord>& AudioPlayback::Records() { return S().records; }

size_t AudioPlayback::PlayCount(const std::string& clip) {
    size_t n = 0;
    for (const auto& r : S().records)
        if (r.clip == clip && (r.kind == AudioPlayRecord::Kind::Play || r.kind == AudioPlayRecord::Kind::PlayOneShot))
            ++n;
    return n;
}

void AudioPlayback::Clear() { S().records.clear(); }

Sink<const AudioPlayRecord&> AudioPlayback::OnRecord() { return S().onRecord; }

void AudioPlayback::SetDevicePaused(bool paused) {
    if (S().devicePaused == paused) return;
    S().devicePaused = paused;
    AudioPlayRecord r;
    r.kind = paused ? AudioPlayRecord::Kind::DevicePause : AudioPlayRecord::Kind::DeviceResume;
    r.time = Clock::UnscaledTime();
    r.frame = Clock::FrameCount();
    Record(std::move(r));
}

bool AudioPlayback::DevicePaused() { return StaticState<State>::Exists() && S().devicePaused; }

void AudioPlayback::SetClipLength(const std::string& clip, float seconds) {
    // Zero and negative lengths are stored as 0, which is not the same as unset: an unset clip
    // reads as kDefaultClipLength.
    S().lengths[clip] = seconds > 0 ? seconds : 0;
}

float AudioPlayback::ClipLength(const std::string& clip) {
    auto& lengths = S().lengths;
    auto it = lengths.find(clip);
    return it == lengths.end() ? kDefaultClipLength : it->second;
}

}  // namespace engine
