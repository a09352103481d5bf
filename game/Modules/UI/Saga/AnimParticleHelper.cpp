/*
 * Plays a particle system whenever the animation event "Play" reaches this object. Awake finds the
 * system once and subscribes; Play then uses the stored reference.
 */
#include "game/Modules/UI/Saga/AnimParticleHelper.h"

#include "engine/AnimationEvents.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ParticleSystem.h"
#include "engine/TemplateFields.h"
#include "engine/Transform.h"

namespace quorlin {

void AnimParticleHelper::Deserialize(const nlohmann::json& data) {
    _particlePath = engine::TemplateFields::String(data, "particleSystem", _particlePath, "AnimParticleHelper");
}

void AnimParticleHelper::Serialize(nlohmann::json& out) const { out["particleSystem"] = _particlePath; }

void AnimParticleHelper::Awake() {
    // An empty path means the component's own object; otherwise the path is searched from its
    // transform.
    engine::Transform* t = _particlePath.empty() ? GetTransform() : GetTransform()->Find(_particlePath);
    if (t)
        particleSystem =
            engine::Tracked<engine::ParticleSystem>(t->GetGameObject()->GetComponent<engine::ParticleSystem>());
    // The handler captures this, so the subscription is kept in _subscriptions with the component.
    _subscriptions.Add(
        engine::AnimationEvents::Subscribe(GetGameObject(), "Play", [this](const engine::AnimationEvent&) { Play(); }));
}

void AnimParticleHelper::Play() {
    // Also covers a system destroyed since Awake: that logs an error instead of playing.
    if (engine::ParticleSystem* particles = particleSystem.Get()) {
        particles->Play();
    } else {
        engine::Log::Error("AnimParticleHelper on \"" + GetName() + "\" has no particle system to play");
    }
}

}  // namespace quorlin
