#pragma once
#include "engine/Component.h"

namespace engine {

// Put beside a Canvas, it lets the event system's pointer ray cast hit the
// canvas's graphics. A canvas without one (or with a disabled one) is seen
// but never hit.
class GraphicRaycaster : public Component {
public:
    bool GetIgnoreReversedGraphics() const { return _ignoreReversed; }
    void SetIgnoreReversedGraphics(bool v) { _ignoreReversed = v; }

    void Deserialize(const nlohmann::json& data) override;
    void Serialize(nlohmann::json& out) const override;

private:
    bool _ignoreReversed = true;
};

}  // namespace engine
