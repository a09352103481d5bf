/*
 * Forwards two animation events raised on this object: the claim clip's end goes to the chest
 * screen above it, and the sound event plays the claim sound. The handles from Awake are kept as
 * members.
 */
#include "game/Modules/UI/SagaChest/SagaChestScreenAnimator.h"

#include "engine/AnimationEvents.h"
#include "game/Modules/Audio/AudioManager.h"
#include "game/Modules/UI/SagaChest/SagaChestScreen.h"

namespace quorlin {

void SagaChestScreenAnimator::Awake() {
    _claimEnd = engine::AnimationEvents::Subscribe(GetGameObject(), "OnClaimEnd",
                                                   [this](const engine::AnimationEvent&) { OnClaimEnd(); });
    _sound = engine::AnimationEvents::Subscribe(GetGameObject(), "PlaySound",
                                                [this](const engine::AnimationEvent&) { PlaySound(); });
}

void SagaChestScreenAnimator::OnClaimEnd() {
    // Looked up when the event arrives, inactive parents included; with no screen above, nothing
    // happens.
    if (auto* screen = GetComponentInParent<SagaChestScreen>(true)) screen->OnClaimEnd();
}

void SagaChestScreenAnimator::PlaySound() { AudioManager::PlayAudio(AudioType::SagaChestClaim); }

}  // namespace quorlin
