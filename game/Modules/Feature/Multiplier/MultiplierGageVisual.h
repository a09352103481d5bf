#pragma once
#include <string>
#include "engine/Component.h"

#include "engine/Vector3.h"

namespace quorlin {

// The multiplier's half dial: a needle and "x" with the value. The full
// scale is the largest multiplier, 3 x 2 x 4 = 24: 0 points the needle at
// 90 degrees, 12 straight up at 0, 24 at -90; larger values pass beyond.
// Parts by path: "Text" (the value), "Needle" (its transform), "Disabled"
// (shown while the gauge is disabled; optional).
class MultiplierGageVisual : public engine::Component {
public:
    static constexpr float kFullScale = 24;
    static constexpr float kNeedleTweenSeconds = 1;

    void UpdateVisuals(float value, bool animate);
    static float GetGateTargetRotation(float value);
    static std::string GetText(float value);
    // Nothing calls it.
    void SetGageVisual(bool enabled);
    float NeedleAngle() const;
    std::string ShownText() const;
};

}  // namespace quorlin
