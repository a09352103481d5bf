#pragma once
#include <string>

#include "engine/AudioPlayback.h"
#include "engine/Component.h"

namespace engine {

// A sound player on an object. Sound runs on real time: the time scale does
// not slow it; while the application is paused the whole sound output is
// held and every clip goes on from where it was. Every Play, PlayOneShot,
// Stop, Pause, UnPause and change of volume or mute is recorded in
// AudioPlayback.
class AudioSource : public Component {
public:
    const std::string& GetClip() const { return _clip; }
    void SetClip(const std::string& clip) { _clip = clip; }
    float GetVolume() const { return _volume; }
    void SetVolume(float volume);  // 0..1
    float GetPitch() const { return _pitch; }
    void SetPitch(float pitch) { _pitch = pitch; }
    bool GetLoop() const { return _loop; }
    void SetLoop(bool loop) { _loop = loop; }
    bool GetMute() const { return _mute; }
    void SetMute(bool mute);
    bool GetPlayOnAwake() const { return _playOnAwake; }
    void SetPlayOnAwake(bool play) { _playOnAwake = play; }
    // Play position in seconds; set before Play to start later in the clip.
    float GetTime() const { return _time; }
    void SetTime(float seconds);

    // Plays the clip from the current play position (logged and ignored
    // without a clip, or on an inactive object).
    void Play();
    // Plays a clip once over whatever the source plays, scaled in volume.
    void PlayOneShot(const std::string& clip, float volumeScale = 1);
    // Stops and rewinds to the start.
    void Stop();
    void Pause();
    void UnPause();
    bool IsPlaying() const { return _playing; }

    // {"clip", "volume", "pitch", "loop", "mute", "playOnAwake", "time"}
    void Deserialize(const nlohmann::json& data) override;
    void Serialize(nlohmann::json& out) const override;
    std::string Describe() const override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void Record(AudioPlayRecord::Kind kind, const std::string& clip, float volume) const;

    std::string _clip;
    float _volume = 1;
    float _pitch = 1;
    bool _loop = false;
    bool _mute = false;
    bool _playOnAwake = false;
    float _time = 0;
    bool _playing = false;
    bool _paused = false;
};

}  // namespace engine
