/*
 * Adds a clip player to a reward target in two steps: Deserialize notes the child path from the
 * template, and Awake resolves it to the component.
 */
#include "game/Modules/Utility/Collectible/AnimatedRewardTarget.h"

#include <nlohmann/json.hpp>

#include "engine/Animation.h"
#include "engine/Log.h"
#include "engine/TemplateFields.h"

namespace quorlin {

void AnimatedRewardTarget::Deserialize(const nlohmann::json& data) {
    RewardTarget::Deserialize(data);
    if (data.contains("targetAnimation")) {
        // A flag of its own, since an empty path is valid and means the object itself; without the
        // key Awake leaves targetAnimation alone.
        _hasAnimationPath = true;
        _targetAnimationPath = engine::TemplateFields::String(data, "targetAnimation", "", "RewardTarget");
    }
}

void AnimatedRewardTarget::Awake() {
    RewardTarget::Awake();
    if (!_hasAnimationPath) return;
    targetAnimation = FindChildComponent<engine::Animation>(_targetAnimationPath);
    if (!targetAnimation)
        engine::Log::Error("Reward target " + GetName() + ": no clip player at \"" + _targetAnimationPath + "\"");
}

}  // namespace quorlin
