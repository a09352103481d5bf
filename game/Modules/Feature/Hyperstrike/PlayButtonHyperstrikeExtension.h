#pragma once
#include "engine/Component.h"
#include "engine/Event.h"

namespace quorlin {

// Lights the menu's Play button while Hyper Strike is active: its effects
// show; after the win that activates it they wait for the activation
// screen to close, then the activation effects join them and the
// activation animation plays.
// Parts: the objects under "Effects" and under "ActivationEffects"; an
// Animation on its own object.
class PlayButtonHyperstrikeExtension : public engine::Component {
protected:
    void Start() override;
    void OnDestroy() override;

private:
    void ShowEffects(bool shown);
    void ShowActivationEffects(bool shown);
    void OnActivationScreenClosed();

    engine::Event<>::Handle _activationClosed;
};

}  // namespace quorlin
