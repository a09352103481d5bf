#pragma once
#include <vector>

#include "engine/ChildRef.h"
#include "engine/Component.h"
#include "engine/Event.h"

namespace engine {
class Transform;
}

namespace quorlin {

// Lights the menu's Play button while hypercharge is active. After the win
// that completes the charge the lights (and the one-off activation effects)
// come on when the activation screen has closed.
//   {"type": "PlayButtonHyperChargeExtension", "effects": [paths], "onActivationEffects": [paths]}
class PlayButtonHyperChargeExtension : public engine::Component {
public:
    void OnActivationScreenClosed();
    void OnEventTimeUpdated(int seconds);
    bool AreEffectsOn() const;
    bool AreActivationEffectsOn() const;

    void Deserialize(const nlohmann::json& data) override;
    void Serialize(nlohmann::json& out) const override;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    using Refs = std::vector<engine::ChildRef<engine::Transform>>;
    void Switch(Refs& refs, bool on);
    bool AllOn(const Refs& refs) const;

    Refs effects, onActivationEffects;
    engine::Event<>::Handle _activationClosed;
    engine::Event<int>::Handle _timeUpdated;
};

}  // namespace quorlin
