#pragma once
#include "engine/Component.h"

namespace quorlin {

// One stage of the event's track: the rope (a slider) up to the next
// stage with its numbered badge, the stage's number badge, the prize of a
// prize stage, and at stage 0 the start badge and dotted line.
//   {"type": "WinStreakEventScreenItem"}; parts "Slider" (with "Badge/Text"), "NumberBadge" (with
//   "Text"), "ActiveBadge", "DottedLine", "Reward", "LastReward".
class WinStreakEventScreenItem : public engine::Component {
public:
    void Prepare(int index, int currentIndex, bool isWin, bool isLose);
    void PlayRiseAnimation();

    float winAnimationDuration = 0.6f;
    float winAnimationDelay = 0.2f;

private:
    int _index = 0;
};

}  // namespace quorlin
