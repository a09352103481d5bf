#pragma once
#include "engine/AnimationClip.h"
#include "engine/Component.h"
#include "engine/Event.h"

namespace quorlin {

class SagaChestScreen;

// Takes the chest screen's animation events: the claim clip's end and its sound.
// It sits on the animated object; the screen is the one above it. The clips
// call "OnClaimEnd" and "PlaySound".
//   {"type": "SagaChestScreenAnimator"}
class SagaChestScreenAnimator : public engine::Component {
public:
    void OnClaimEnd();
    void PlaySound();

protected:
    void Awake() override;

private:
    engine::Event<const engine::AnimationEvent&>::Handle _claimEnd, _sound;
};

}  // namespace quorlin
