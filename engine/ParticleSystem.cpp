/*
 * Simulates an effect as a number of live particles, each kept only as its birth time on the
 * system's own clock, _age. Play starts emission, Stop ends it while the remaining particles age
 * out, and Update advances the clock, retires old particles and adds new ones. A system counts as
 * playing until it has stopped emitting and no particle is left; while paused, its clock stands
 * still.
 */
#include "engine/ParticleSystem.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/Clock.h"
#include "engine/GameObject.h"
#include "engine/TemplateFields.h"

namespace engine {

template <class F>
void ParticleSystem::ForEach(bool withChildren, F f) {
    // Without a game object there is no hierarchy to walk, so only this system is visited.
    if (!withChildren || !GetGameObject()) {
        f(*this);
        return;
    }
    for (ParticleSystem* p : GetGameObject()->GetComponentsInChildren<ParticleSystem>(true)) f(*p);
}

void ParticleSystem::Play(bool withChildren) {
    ForEach(withChildren, [](ParticleSystem& p) {
        // Resuming keeps the time, the emission debt and the particles. The return leaves only
        // this system's turn; the others still get theirs.
        if (p._paused) {
            p._paused = false;
            return;
        }
        if (p._playing && p._emitting) return;
        p._playing = true;
        p._emitting = true;
        // A fading system starts a new cycle here but keeps its live particles. _age is not reset,
        // because their birth times are measured against it.
        p._time = 0;
        p._emitDebt = 0;
    });
}

void ParticleSystem::Stop(bool withChildren, bool clear) {
    ForEach(withChildren, [clear](ParticleSystem& p) {
        p._emitting = false;
        // The pause is lifted because Update does nothing while paused, and the remaining
        // particles could not age out.
        p._paused = false;
        if (clear) p._births.clear();
        if (p._births.empty()) p._playing = false;
    });
}

void ParticleSystem::Clear(bool withChildren) {
    ForEach(withChildren, [](ParticleSystem& p) {
        p._births.clear();
        if (!p._emitting) p._playing = false;
    });
}

void ParticleSystem::Pause(bool withChildren) {
    ForEach(withChildren, [](ParticleSystem& p) {
        // Pausing a stopped system would make the next Play merely lift the pause instead of
        // starting it.
        if (p._playing) p._paused = true;
    });
}

void ParticleSystem::SetEmissionRate(float perSecond) { _rate = std::max(0.0f, perSecond); }
void ParticleSystem::SetDuration(float seconds) { _duration = std::max(0.05f, seconds); }
void ParticleSystem::SetStartLifetime(float seconds) { _lifetime = std::max(0.0f, seconds); }
void ParticleSystem::SetMaxParticles(int count) { _maxParticles = std::max(0, count); }

void ParticleSystem::OnEnable() {
    if (_playOnAwake) Play(false);
}

void ParticleSystem::Update() {
    if (!_playing || _paused) return;
    const double dt = Clock::DeltaTime();
    // Births are appended in order of _age, so the oldest is in front and the loop can stop at the
    // first survivor. A changed lifetime also applies to particles already alive.
    _age += dt;
    while (!_births.empty() && _age - _births.front() >= _lifetime) _births.pop_front();
    if (_emitting) {
        _time += static_cast<float>(dt);
        if (_emissionEnabled) {
            // Fractions carry over between frames: at rate 10 and a step of 0.25 s the debt is
            // 2.5, which gives two particles and leaves 0.5, so the next step gives three.
            _emitDebt += _rate * dt;
            while (_emitDebt >= 1) {
                _emitDebt -= 1;
                // At the limit the debt is still paid, so missed particles are dropped rather than
                // released in a burst later.
                if (static_cast<int>(_births.size()) < _maxParticles) _births.push_back(_age);
            }
        }
        if (_time >= _duration) {
            if (_loop) {
                // Keeps the overshoot, so loops do not drift: with duration 5, a time of 5.02
                // becomes 0.02.
                _time -= _duration;
            } else {
                _emitting = false;
            }
        }
    }
    if (!_emitting && _births.empty()) _playing = false;
}

void ParticleSystem::Deserialize(const nlohmann::json& data) {
    const char* context = "ParticleSystem";
    // Going through the setters applies their limits to loaded values: a duration of 0 becomes
    // 0.05.
    SetDuration(TemplateFields::Float(data, "duration", _duration, context));
    _loop = TemplateFields::Bool(data, "loop", _loop, context);
    _playOnAwake = TemplateFields::Bool(data, "playOnAwake", _playOnAwake, context);
    SetEmissionRate(TemplateFields::Float(data, "emissionRate", _rate, context));
    _emissionEnabled = TemplateFields::Bool(data, "emissionEnabled", _emissionEnabled, context);
    SetStartLifetime(TemplateFields::Float(data, "startLifetime", _lifetime, context));
    SetMaxParticles(TemplateFields::Int(data, "maxParticles", _maxParticles, context));
    _color = TemplateFields::Colour(data, "startColor", _color, context);
}

void ParticleSystem::Serialize(nlohmann::json& out) const {
    out["duration"] = _duration;
    out["loop"] = _loop;
    out["playOnAwake"] = _playOnAwake;
    out["emissionRate"] = _rate;
    out["emissionEnabled"] = _emissionEnabled;
    out["startLifetime"] = _lifetime;
    out["maxParticles"] = _maxParticles;
    out["startColor"] = TemplateFields::Write(_color);
}

std::string ParticleSystem::Describe() const {
    if (!_playing) return "particles stopped";
    // Paused is tested first, since a paused system may still be marked as emitting.
    return std::string("particles ") +
           (_paused     ? "paused"
            : _emitting ? "emitting"
                        : "fading") +
           " " + std::to_string(_births.size());
}

}  // namespace engine
