#pragma once
#include <string>
#include <vector>

#include "engine/AnimationClip.h"
#include "engine/Component.h"

namespace engine {

// The simple clip player: a list of clips, one playing at a time. A clip that
// does not loop stops at its end. Time is scaled game time.
class Animation : public Component {
public:
    // Plays the default clip (the first one unless set) or the named one from
    // its start; false (logged) for an unknown clip.
    bool Play();
    bool Play(const std::string& clip);
    void Stop();
    void Stop(const std::string& clip);  // only when that clip plays
    // Back to the start of the playing clip (or of the named one) without stopping.
    void Rewind();
    void Rewind(const std::string& clip);
    bool IsPlaying() const { return !_playing.empty(); }
    bool IsPlaying(const std::string& clip) const { return _playing == clip; }
    const std::string& GetPlayingClip() const { return _playing; }
    float GetTime() const { return _time; }

    void AddClip(const AnimationClip& clip);
    const AnimationClip* GetClip(const std::string& clip) const;
    size_t GetClipCount() const { return _clips.size(); }
    // Seconds; 0 (logged) for an unknown clip.
    float GetClipLength(const std::string& clip) const;
    const std::string& GetDefaultClip() const { return _defaultClip; }
    void SetDefaultClip(const std::string& clip) { _defaultClip = clip; }
    bool GetPlayAutomatically() const { return _playAutomatically; }
    void SetPlayAutomatically(bool play) { _playAutomatically = play; }

    // {"clip": default clip, "clips": [clip entries], "playAutomatically": true}
    void Deserialize(const nlohmann::json& data) override;
    void Serialize(nlohmann::json& out) const override;
    std::string Describe() const override;

protected:
    void OnEnable() override;
    void Update() override;

private:
    std::vector<AnimationClip> _clips;
    std::string _defaultClip;
    bool _playAutomatically = true;
    std::string _playing;
    float _time = 0;
};

}  // namespace engine
