#pragma once
#include <functional>

#include "engine/Component.h"

namespace quorlin {

// The badge of the win-streak bar: "x" and its factor. Its flight to the
// multiplier gauge hands the factor over when it lands; a scene without a
// gauge takes it at once. The stored arrival callback runs exactly once,
// also when the badge goes before it could land.
// Parts by path: "Text"; an Animator on its object (optional).
//   {"type": "WinStreakMultiplierBadge", "flyTime": 0.7}
class WinStreakMultiplierBadge : public engine::Component {
public:
    static constexpr float kFlyDelayAfterPass = 0.4f;

    void UpdateMultiplierAmount(float factor);
    float MultiplyAmount() const { return _multiplyAmount; }
    std::string ShownText() const;
    void PlayFillAnimation(std::function<void()> callback);
    void PlayBadgeFlyAnimation();
    void PlayBadgeFlyAnimationAfterPass(std::function<void()> callback);
    void GoToTarget();

    void Deserialize(const nlohmann::json& data) override;
    void Serialize(nlohmann::json& out) const override;

protected:
    void OnDestroy() override;

private:
    void Arrive();

    float flyTime = 0.7f;
    float _multiplyAmount = 1;
    bool _flying = false;
    std::function<void()> _onReachedToTarget;
};

}  // namespace quorlin
