#pragma once
#include "engine/ChildRef.h"
#include "engine/Component.h"
#include "engine/Vector3.h"

namespace engine {
class Text;
}

namespace quorlin {

// "x" + the combo over the seat of the move that made it, for a second.
//   {"type": "SeasonalEventComboEffect", "text": "Text", "offset": [0, 0.6, -1]}
class SeasonalEventComboEffect : public engine::Component {
public:
    static constexpr float LifeSeconds = 1;
    void Prepare(engine::Vector3 position, int combo);
    void Deserialize(const nlohmann::json& data) override;

protected:
    void OnDestroy() override;

private:
    engine::ChildRef<engine::Text> text;
    engine::Vector3 offset{0, 0, 0};
};

}  // namespace quorlin
