#pragma once
#include <functional>
#include <memory>

#include "game/Modules/UI/BaseScreen.h"

namespace quorlin {

struct TournamentParticipatingScreenParameters : BaseScreenParameters {
    std::function<void()> onComplete;
};

// The opponents gathering: the badges fall into their box while the counter
// fills, then Continue leads on. Template parts: "ContinueButton" and
// "Badges" (BadgeParticipating). One template per tier.
class TournamentParticipatingScreen : public BaseScreen {
public:
    void Prepare(const std::shared_ptr<BaseScreenParameters>& parameters) override;
    void OnAnimationComplete();

private:
    std::function<void()> _onComplete;
};

}  // namespace quorlin
