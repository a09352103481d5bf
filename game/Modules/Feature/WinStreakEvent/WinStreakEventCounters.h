#pragma once
#include "engine/Component.h"

namespace quorlin {

// The participants still in the run over all participants ("Number",
// "Total"); on a win or loss the number rolls down from the count before
// the drop. Used by the event screen and the event's banner.
//   {"type": "WinStreakEventParticipantCount", "animationDelay": 0.3, "animationDuration": 0.1,
//   "animationDurationMax": 1.5}
class WinStreakEventParticipantCount : public engine::Component {
public:
    void Prepare(bool forAnim);
    void PlayAnimation();
    void Deserialize(const nlohmann::json& data) override;

    float participantAnimationDelay = 0.3f;
    float participantAnimationDuration = 0.1f;
    float participantAnimationDurationMax = 1.5f;
};

// The stage reached over the run's stages ("Number", "Total"); on a win the
// number rolls from the previous stage to the new one.
//   {"type": "WinStreakEventStageCount", "animationDelay": 0.3, "animationDuration": 0.5}
class WinStreakEventStageCount : public engine::Component {
public:
    void Prepare(bool isWin, bool isLose);
    void PlayAnimation(bool isWin);
    void Deserialize(const nlohmann::json& data) override;

    float animationDelay = 0.3f;
    float animationDuration = 0.5f;
};

}  // namespace quorlin
