#pragma once
#include <functional>

#include "engine/AnimationCurve.h"
#include "engine/Component.h"
#include "engine/Vector3.h"

namespace quorlin {

// The participant gauge: badges drop one after another into the box, the
// player's own among the middle ones, while "joined/total" and the slider
// fill; onComplete runs when the gauge is full.
//
// Template parts: "BadgeTemplate" (inactive; "Avatar" with an AvatarSetter),
// "Container" (the badges' parent), "Text", "Slider", "OtherPlayersText",
// "AllPlayersAreReadyText", "FillCompleteParticle"; values {"badgeCount",
// "cooldown", "sizeMultiplier", "playerSizeMultiplier", "startPositionA",
// "startPositionB", "floorY", "Curve", "SliderCurve"} (curves as key lists;
// linear when absent).
class BadgeParticipating : public engine::Component {
public:
    int badgeCount = 10;
    float cooldown = 0.12f;
    float sizeMultiplier = 0.2f;
    float playerSizeMultiplier = 1.5f;
    engine::Vector3 startPositionA{-300, 350, 0};
    engine::Vector3 startPositionB{300, 450, 0};
    float floorY = -300;
    // The pace of the drops over the whole sequence, and of the gauge.
    engine::AnimationCurve Curve = engine::AnimationCurve::Linear(0, 0, 1, 1);
    engine::AnimationCurve SliderCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);

    // The player's badge is drop p, with p in [N x 40 / 100, N x 60 / 100).
    static int PlayerSlot(int badgeCount, int draw);
    // The counter after drop i of n for p players: p x (i + 1) / n.
    static int JoinedAfter(int i, int badgeCount, int players);

    void PlayAnimation(std::function<void()> onComplete, int playerCount);
    void Deserialize(const nlohmann::json& data) override;
};

}  // namespace quorlin
