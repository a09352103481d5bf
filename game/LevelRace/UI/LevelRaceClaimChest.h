#pragma once
#include <functional>
#include <vector>

#include "engine/AnimationClip.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "game/Modules/Utility/Inventory/RewardData.h"

namespace quorlin {

// One prize chest of the claim screen. Its opening clip "RailRaceChestOpen"
// calls "PlaySound" and "OnClaimEnd"; the chest also ends when the clip's
// time is over, so the held rewards are released and the screen goes on
// even when a clip lacks its event.
//   {"type": "LevelRaceClaimChest"}, parts "Rewards/0" and "Rewards/1", each with "Image" and "Text".
class LevelRaceClaimChest : public engine::Component {
public:
    static constexpr const char* OpenState = "RailRaceChestOpen";

    void Prepare(const std::vector<RewardData>& rewards);
    void Play(std::function<void()> onEnd);
    void PlaySound();
    void OnClaimEnd();

protected:
    void Awake() override;

private:
    std::vector<RewardData> _rewards;
    std::function<void()> _onEnd;
    bool _ended = true;
    engine::Event<const engine::AnimationEvent&>::Handle _claimEnd, _sound;
};

}  // namespace quorlin
