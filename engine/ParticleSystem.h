#pragma once
#include <deque>

#include "engine/Color.h"
#include "engine/Component.h"

namespace engine {

// A particle effect as state: whether it plays and emits, how fast, and how
// many particles would be alive (each lives `startLifetime` seconds). The
// host may draw it as a burst of dots; nothing simulates motion.
class ParticleSystem : public Component {
public:
    // With children, the effects on the object's descendants follow.
    void Play(bool withChildren = true);
    // Stops emitting; alive particles fade out unless cleared.
    void Stop(bool withChildren = true, bool clear = false);
    void Clear(bool withChildren = true);
    void Pause(bool withChildren = true);
    // Playing until it has stopped emitting and its last particle is gone.
    bool IsPlaying() const { return _playing; }
    bool IsEmitting() const { return _emitting; }
    bool IsPaused() const { return _paused; }
    size_t GetParticleCount() const { return _births.size(); }
    float GetTime() const { return _time; }

    float GetEmissionRate() const { return _rate; }
    void SetEmissionRate(float perSecond);
    bool GetEmissionEnabled() const { return _emissionEnabled; }
    void SetEmissionEnabled(bool enabled) { _emissionEnabled = enabled; }
    float GetDuration() const { return _duration; }
    void SetDuration(float seconds);
    bool GetLoop() const { return _loop; }
    void SetLoop(bool loop) { _loop = loop; }
    bool GetPlayOnAwake() const { return _playOnAwake; }
    void SetPlayOnAwake(bool play) { _playOnAwake = play; }
    float GetStartLifetime() const { return _lifetime; }
    void SetStartLifetime(float seconds);
    int GetMaxParticles() const { return _maxParticles; }
    void SetMaxParticles(int count);
    Color GetStartColor() const { return _color; }
    void SetStartColor(Color color) { _color = color; }

    // {"duration", "loop", "playOnAwake", "emissionRate", "emissionEnabled",
    //  "startLifetime", "maxParticles", "startColor"}
    void Deserialize(const nlohmann::json& data) override;
    void Serialize(nlohmann::json& out) const override;
    std::string Describe() const override;

protected:
    void OnEnable() override;
    void Update() override;

private:
    template <class F>
    void ForEach(bool withChildren, F f);

    float _duration = 5;
    bool _loop = true;
    bool _playOnAwake = true;
    float _rate = 10;
    bool _emissionEnabled = true;
    float _lifetime = 5;
    int _maxParticles = 1000;
    Color _color = Color::White();

    bool _playing = false;
    bool _emitting = false;
    bool _paused = false;
    float _time = 0;
    double _emitDebt = 0;
    double _age = 0;             // time since Play, for particle ages
    std::deque<double> _births;  // ages at which the alive particles were born
};

}  // namespace engine
