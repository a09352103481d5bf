#pragma once
#include <functional>
#include <memory>

#include "engine/Component.h"

namespace engine {
class RectTransform;
}

namespace quorlin {

class CurvedCollect2OutBucket;

// The cargo gift box of the level-complete screen: on survivor levels it
// sends the trophies to the reward plate before the board moves, and it
// disappears when they fly on. Template parts: "Box" (the box image), an
// Animator on its object with the booleans "TransitionToOpened",
// "TransitionToDisappear", "TransitionToTrophy", and "Fly" (a
// CurvedCollect2ParametersMono).
class LeagueLeaderboardCargoGiftBox : public engine::Component {
public:
    void SetCargoGiftBoxEnabled(bool enabled);
    // 0.65 s later one flight to the target; onCompleted when it has landed.
    void PlayTrophyFlyAnimation(engine::RectTransform* target, std::function<void()> onCompleted);
    void PlayTrophyAnim();
    void PlayOpenedAnim();
    void PlayDisappearAnim();

protected:
    void OnEnable() override;

private:
    void SetBool(const char* name, bool value);
    std::shared_ptr<CurvedCollect2OutBucket> _flight;
};

}  // namespace quorlin
