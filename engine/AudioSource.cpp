/*
 * Models playback as a position and two flags, without a sound device. The public calls change the
 * flags first and then pass through Record, which stamps the entry with the source's settings and
 * the unscaled time. Update moves the position on and wraps or ends the clip. A source is paused
 * only while it is also playing, so IsPlaying stays true during a pause.
 */
#include "engine/AudioSource.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/AudioPlayback.h"
#include "engine/Clock.h"
#include "engine/Log.h"
#include "engine/TemplateFields.h"

namespace engine {

void AudioSource::SetVolume(float volume) {
    const float was = _volume;
    _volume = std::clamp(volume, 0.0f, 1.0f);
    // Compared after clamping: at volume 1, a call with 3 changes nothing and records nothing.
    if (_playing && was != _volume) Record(AudioPlayRecord::Kind::Change, _clip, _volume);
}

void AudioSource::SetMute(bool mute) {
    const bool was = _mute;
    _mute = mute;
    if (_playing && was != _mute) Record(AudioPlayRecord::Kind::Change, _clip, _volume);
}

void AudioSource::SetTime(float seconds) { _time = std::max(0.0f, seconds); }

void AudioSource::Record(AudioPlayRecord::Kind kind, const std::string& clip, float volume) const {
    AudioPlayRecord r;
    r.kind = kind;
    r.clip = clip;
    // A muted source records volume 0, while _volume keeps its value for when the mute is lifted.
    r.volume = _mute ? 0 : volume;
    r.pitch = _pitch;
    r.loop = _loop && r.kind == AudioPlayRecord::Kind::Play;
    r.startTime = r.kind == AudioPlayRecord::Kind::Play ? _time : 0;
    r.source = GetName();
    r.sourceId = InstanceId();
    r.mute = _mute;
    r.time = Clock::UnscaledTime();
    r.frame = Clock::FrameCount();
    AudioPlayback::Record(std::move(r));
}

void AudioSource::Play() {
    if (_clip.empty()) {
        Log::Warning("AudioSource on \"" + GetName() + "\" has no clip to play");
        return;
    }
    if (!IsActiveAndEnabled()) {
        Log::Warning("AudioSource on \"" + GetName() + "\" cannot play while it is inactive");
        return;
    }
    // A position at or past the end starts over: in a 2-second clip 2.5 becomes 0, while 1.5 is
    // kept.
    if (_time >= AudioPlayback::ClipLength(_clip)) _time = 0;
    _playing = true;
    _paused = false;
    Record(AudioPlayRecord::Kind::Play, _clip, _volume);
}

void AudioSource::PlayOneShot(const std::string& clip, float volumeScale) {
    if (clip.empty()) {
        Log::Warning("AudioSource on \"" + GetName() + "\": PlayOneShot without a clip");
        return;
    }
    // Leaves the flags and the position alone, so IsPlaying does not show a one-shot, and Stop
    // records nothing for it unless the source's own clip is playing.
    Record(AudioPlayRecord::Kind::PlayOneShot, clip, _volume * volumeScale);
}

void AudioSource::Stop() {
    const bool was = _playing;
    _playing = false;
    _paused = false;
    // Rewinds even when nothing was playing, which also drops a start time set beforehand.
    _time = 0;
    if (was) Record(AudioPlayRecord::Kind::Stop, _clip, _volume);
}

void AudioSource::Pause() {
    if (!_playing || _paused) return;
    _paused = true;
    Record(AudioPlayRecord::Kind::Pause, _clip, _volume);
}

void AudioSource::UnPause() {
    if (!_paused) return;
    _paused = false;
    Record(AudioPlayRecord::Kind::UnPause, _clip, _volume);
}

void AudioSource::OnEnable() {
    if (_playOnAwake && !_clip.empty()) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::Update() {
    // While the sound output is held (the application in the background) the
    // clip does not move on, so it resumes where it was.
    if (!_playing || _paused || AudioPlayback::DevicePaused()) return;
    // The sign of the pitch is ignored: at pitch -2 a frame of 0.5 seconds moves the position
    // forward by 1.
    _time += Clock::UnscaledDeltaTime() * std::abs(_pitch);
    const float length = AudioPlayback::ClipLength(_clip);
    if (_time < length) return;
    // The length test keeps fmod from dividing by zero, which would turn the position into NaN; a
    // looping clip of length 0 ends instead.
    if (_loop && length > 0) {
        // Keeps the overshoot so that the loop stays in time: with length 2, a position of 2.25
        // becomes 0.25.
        _time = std::fmod(_time, length);
    } else {
        // The clip has played out: it is no longer playing, with no stop call to record.
        _playing = false;
        _time = 0;
    }
}

// Volume and time go through their setters to be brought into range. Mute is assigned directly, so
// loading it records no Change.
void AudioSource::Deserialize(const nlohmann::json& data) {
    const char* context = "AudioSource";
    _clip = TemplateFields::String(data, "clip", _clip, context);
    SetVolume(TemplateFields::Float(data, "volume", _volume, context));
    _pitch = TemplateFields::Float(data, "pitch", _pitch, context);
    _loop = TemplateFields::Bool(data, "loop", _loop, context);
    _mute = TemplateFields::Bool(data, "mute", _mute, context);
    _playOnAwake = TemplateFields::Bool(data, "playOnAwake", _playOnAwake, context);
    SetTime(TemplateFields::Float(data, "time", _time, context));
}

void AudioSource::Serialize(nlohmann::json& out) const {
    out["clip"] = _clip;
    out["volume"] = _volume;
    out["pitch"] = _pitch;
    out["loop"] = _loop;
    out["mute"] = _mute;
    out["playOnAwake"] = _playOnAwake;
    out["time"] = _time;
}

std::string AudioSource::Describe() const {
    if (_clip.empty()) return "audio";
    return "audio " + _clip + (_playing ? (_paused ? " paused" : " playing") : "");
}

}  // namespace engine
