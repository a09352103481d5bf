#pragma once
#include "engine/Component.h"

namespace quorlin {

// A spinner: turns its object clockwise about the view axis.
class TurnerMain : public engine::Component {
public:
    float rotationSpeed = 50;  // degrees per second

    // {"rotationSpeed": 50}
    void Deserialize(const nlohmann::json& data) override;

protected:
    void Update() override;
};

}  // namespace quorlin
