#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Object.h"

namespace engine {
class ParticleSystem;
}

namespace quorlin {

// Lets the clips of its object start a particle effect: an animation event
// "Play" plays `particleSystem` (a child path, "" for the object itself).
//   {"type": "AnimParticleHelper", "particleSystem": "Sparkles"}
class AnimParticleHelper : public engine::Component {
public:
    void Play();
    engine::ParticleSystem* GetParticleSystem() const { return particleSystem.Get(); }

    void Deserialize(const nlohmann::json& data) override;
    void Serialize(nlohmann::json& out) const override;

protected:
    void Awake() override;

private:
    std::string _particlePath;
    engine::Tracked<engine::ParticleSystem> particleSystem;
    engine::Subscriptions _subscriptions;
};

}  // namespace quorlin
