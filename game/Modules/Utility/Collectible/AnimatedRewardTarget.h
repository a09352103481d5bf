#pragma once
#include <string>

#include "engine/Object.h"
#include "game/Modules/Utility/Collectible/RewardTarget.h"

namespace engine {
class Animation;
}

namespace quorlin {

// A reward target that reacts to arrivals with a clip player of its own
// (the coin bar's bump, the Play button's replay).
class AnimatedRewardTarget : public RewardTarget {
public:
    // {"targetAnimation": child path of the object with the clip player}
    void Deserialize(const nlohmann::json& data) override;

    engine::Tracked<engine::Animation> targetAnimation;

protected:
    void Awake() override;

private:
    std::string _targetAnimationPath;
    bool _hasAnimationPath = false;
};

}  // namespace quorlin
