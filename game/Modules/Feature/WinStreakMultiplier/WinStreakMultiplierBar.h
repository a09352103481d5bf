#pragma once
#include <functional>

#include "engine/Component.h"

namespace quorlin {

class WinStreakMultiplierBadge;

// The win-streak bar of the menu: eight stages x1 to x3 and a badge with the
// factor reached. After a win the bar fills one stage, then the badge flies
// to the multiplier gauge and hands it the win-streak factor; otherwise the
// gauge gets the factor at once. It hides while the feature is not open.
// Parts by path: "Slider" (a Slider), "Badge" (WinStreakMultiplierBadge),
// "Stages/0" .. "Stages/7" (texts).
//   {"type": "WinStreakMultiplierBar", "fillAnimationDuration": 0.6, "forFailScreen": false}
class WinStreakMultiplierBar : public engine::Component {
public:
    static constexpr int kMaxStreak = 7;

    // The bar of the loaded menu; null when there is none.
    static WinStreakMultiplierBar* Current();

    void PlayProgressAnimation(std::function<void()> onComplete);
    void PlayBadgeFlyAnimation(std::function<void()> onComplete);

    int StartStreak() const { return _startStreak; }
    int EndStreak() const { return _endStreak; }
    bool IsAfterWin() const { return _isAfterWin; }

    void Deserialize(const nlohmann::json& data) override;
    void Serialize(nlohmann::json& out) const override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    WinStreakMultiplierBadge* Badge() const;

    float fillAnimationDuration = 0.6f;
    bool forFailScreen = false;
    int _startStreak = 0, _endStreak = 0, _maxStreak = kMaxStreak;
    bool _isAfterWin = false, _isMaxStreakPassed = false;
    bool _open = false;
};

}  // namespace quorlin
