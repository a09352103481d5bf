/*
 * Adds each frame's delta time to the interval that pacing reads.
 */
#include "game/Modules/Monetization/InAppAdvertisement/AdIntervalCounter.h"

#include "engine/Clock.h"

namespace quorlin {

void AdIntervalCounter::Update() { interstitialInterval += engine::Clock::DeltaTime(); }

}  // namespace quorlin
