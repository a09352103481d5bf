#pragma once
#include <functional>

#include "game/Modules/UI/BaseScreenParameters.h"
#include "game/Modules/UI/RewardScreen/RewardScreenType.h"

namespace quorlin {

class RewardScreenParameters : public BaseScreenParameters {
public:
    RewardScreenType rewardScreenType = RewardScreenType::StarCollection;
    // When the screen's last item completed (or at once for no items); may be empty.
    std::function<void()> onComplete;
    // At the collect press; may be empty.
    std::function<void()> onClaimClick;

    // A screen that cannot open still releases what it was to show and
    // reports completion.
    void OnScreenDropped() override;
};

}  // namespace quorlin
