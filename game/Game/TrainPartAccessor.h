#pragma once
#include <string>
#include <vector>

#include "engine/Component.h"

namespace engine {
class Renderer;
}

namespace quorlin {

// On a carriage piece: the renderers (child paths, "" for the piece itself)
// that take the level type's train material.
class TrainPartAccessor : public engine::Component {
public:
    std::vector<std::string> _trainRelatedRenderers;
    std::vector<engine::Renderer*> TrainRenderers() const;

    void Deserialize(const nlohmann::json& data) override;
    void Serialize(nlohmann::json& out) const override;
};

}  // namespace quorlin
