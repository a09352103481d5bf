/*
 * Relays the animation event "ShootElectric" from its own object to the HyperstrikeIngame above
 * it, which it looks up once in Awake and holds as a tracked reference.
 */
#include "game/Modules/Feature/Hyperstrike/HyperstrikeIngameAnimationHelper.h"

#include "engine/AnimationEvents.h"
#include "engine/GameObject.h"
#include "game/Modules/Feature/Hyperstrike/HyperstrikeIngame.h"

namespace quorlin {

void HyperstrikeIngameAnimationHelper::Awake() {
    _hyperstrikeIngame = engine::Tracked<HyperstrikeIngame>(GetComponentInParent<HyperstrikeIngame>(true));
    _events.Add(engine::AnimationEvents::Subscribe(
        GetGameObject(), "ShootElectric",
        engine::WeakCall(this, [](HyperstrikeIngameAnimationHelper& self, const engine::AnimationEvent&) {
            self.ShootElectric();
        })));
}

// Does nothing if no gun was found or it is already gone.
void HyperstrikeIngameAnimationHelper::ShootElectric() {
    if (HyperstrikeIngame* gun = _hyperstrikeIngame.Get()) gun->ShootElectric();
}

}  // namespace quorlin
