#pragma once
#include <vector>

#include "engine/ChildRef.h"
#include "engine/Component.h"
#include "engine/ParticleSystem.h"
#include "engine/Routine.h"

namespace quorlin {

// Fires its confetti effects whenever its object is enabled: each after its
// start delay, restarted every Duration seconds, MaximumPlayCount times (at
// least once), on scaled game time.
//
// {"confettiParticles": [{"StartDelay", "Duration", "ParticleSystem" (child
// path), "MaximumPlayCount"}], "SFXDelay"}
class ConfettiPlayer : public engine::Component {
public:
    struct ConfettiData {
        float StartDelay = 0;
        float Duration = 1;
        engine::ChildRef<engine::ParticleSystem> ParticleSystem;
        int MaximumPlayCount = 1;
    };
    std::vector<ConfettiData> confettiParticles;
    float SFXDelay = 0.5f;  // kept from the template; nothing reads it

    void Deserialize(const nlohmann::json& data) override;

protected:
    void OnEnable() override;
    void OnDestroy() override;

private:
    engine::Routine Play(size_t index);
    std::vector<engine::RoutineHandle> _routines;
};

}  // namespace quorlin
