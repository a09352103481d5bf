#pragma once
#include <array>
#include <string>

#include "engine/Component.h"

namespace quorlin {

// The x2 ribbon of the button and the pop-up: its free look while the day's
// free x2 is there, else the paid one, and "Free" or "10 Min".
// Parts by path: "Ribbon", "RibbonBack" (images), "TimeText".
//   {"type": "X2MultiplierVisualUpdater", "ribbonSprites": [paid, free], "ribbonBackSprites": [paid, free]}
class X2MultiplierVisualUpdater : public engine::Component {
public:
    void Prepare();

    void Deserialize(const nlohmann::json& data) override;
    void Serialize(nlohmann::json& out) const override;

private:
    std::array<std::string, 2> ribbonSprites, ribbonBackSprites;
};

}  // namespace quorlin
