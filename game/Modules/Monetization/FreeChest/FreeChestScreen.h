#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/AnimationEvents.h"
#include "game/Modules/UI/BaseScreen.h"
#include "game/Modules/UI/BaseScreenParameters.h"
#include "game/Modules/Utility/Inventory/RewardData.h"

namespace quorlin {

// What a free chest gave (granted delayed) and what runs once its screen is
// closed. A screen that cannot open releases the rewards and runs the
// completion all the same, so the counters catch up and the claim comes back.
class FreeChestScreenParameters : public BaseScreenParameters {
public:
    FreeChestScreenParameters(std::vector<RewardData> chestRewards, std::function<void()> complete)
        : rewards(std::move(chestRewards)), onComplete(std::move(complete)) {}
    void OnScreenDropped() override;

    std::vector<RewardData> rewards;
    std::function<void()> onComplete;
};

// The result of a free chest claim: the chest's rewards in the slots
// "Panel/Rewards/Reward0" and "Reward1" (each with "Icon" and "Amount"), a
// slot without reward hidden; "Panel/CloseButton" releases the rewards and
// closes. The template's animation calls PlaySound.
class FreeChestScreen : public BaseScreen {
public:
    static constexpr int SlotCount = 2;

    void Prepare(const std::shared_ptr<BaseScreenParameters>& parameters) override;
    void PlaySound();
    void CloseScreen();
    void OnDroppedBySceneChange() override { Release(); }

protected:
    void Awake() override;

private:
    void Release();

    std::vector<RewardData> adRewards;
    std::function<void()> onComplete;
    engine::Event<const engine::AnimationEvent&>::Handle _sound;
};

}  // namespace quorlin
