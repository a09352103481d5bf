#pragma once
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Object.h"

namespace quorlin {

class HyperstrikeIngame;

// Sits on the gun's animated object: the shot clip's event "ShootElectric"
// fires the gun's bolts at the moment of the shot.
class HyperstrikeIngameAnimationHelper : public engine::Component {
public:
    void ShootElectric();

protected:
    void Awake() override;

private:
    engine::Tracked<HyperstrikeIngame> _hyperstrikeIngame;
    engine::Subscriptions _events;
};

}  // namespace quorlin
