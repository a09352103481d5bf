#pragma once
#include <functional>
#include <memory>

#include "engine/Routine.h"
#include "game/League/UI/BadgeMovementData.h"
#include "game/Modules/UI/BaseScreen.h"

namespace quorlin {

struct TournamentParticipatingScreenParameters : BaseScreenParameters {
    std::function<void()> onComplete;
};

// The opponents gathering: the badges fall into their box while the counter
// fills, then Continue leads on. Template parts: "ContinueButton" and
// "Badges" (BadgeParticipating, with its "BadgeTemplate" and "Container").
// One template per tier.
class TournamentParticipatingScreen : public BaseScreen {
public:
    void Prepare(const std::shared_ptr<BaseScreenParameters>& parameters) override;
    void OnAnimationComplete();
    // Replays the recorded drop of the "BadgeMovementData" resource: one badge
    // per record, moved to one sample every third frame from its third frame
    // on. Answers the number of badges created (0 when the resource is
    // missing or unusable, logged).
    int SimulateAnimationsFromJSON();

private:
    engine::Routine Replay(engine::Transform* badge, BadgeMovementData samples);
    std::function<void()> _onComplete;
};

}  // namespace quorlin
