#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/Component.h"

namespace quorlin {

// The object that flies in a second-kind fly-to-target animation, with the
// actions each phase runs on it. Actions are set in the screen template:
//   {"type": "CurvedCollect2Instance",
//    "movementStartActions": [{"object": "Glow", "active": true}, {"object": ".", "play": "Spin"}], ...}
// where "object" is a child path ("." the object itself), "active" shows or
// hides it and "play" plays a state of its animator (or a clip of its legacy
// animation). Code may add actions of its own.
class CurvedCollect2Instance : public engine::Component {
public:
    using Action = std::function<void()>;
    using ActionList = std::vector<Action>;

    ActionList preMovementStartActions;
    ActionList preMovementLateStartActions;
    ActionList movementStartActions;
    ActionList movementLateStartActions;
    ActionList postMovementStartActions;
    ActionList postMovementLateStartActions;
    // Never run by the manager; for the template's own use.
    ActionList onCompleteActions;

    static void Invoke(const ActionList& actions);

    void Deserialize(const nlohmann::json& data) override;
    void Serialize(nlohmann::json& out) const override;

private:
    nlohmann::json _templateActions;
};

}  // namespace quorlin
