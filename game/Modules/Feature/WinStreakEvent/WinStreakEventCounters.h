#pragma once
#include <string>
#include <vector>

#include "engine/AnimationCurve.h"
#include "engine/Component.h"

namespace quorlin {

// A number that rolls: "Number" is a masked window one label high over
// "Number/Column", a column of labels ("Main" on top) that a tween scrolls.
// Column positions run as a scroll view's: 1 shows the top label, 0 the
// bottom one.
class WinStreakEventRollingNumber : public engine::Component {
public:
    // The label the window shows now.
    std::string ShownNumber() const;
    float ColumnPosition() const { return _position; }

protected:
    void SetLabels(const std::vector<std::string>& texts);
    void SetColumnPosition(float position);
    void RollColumn(float from, float to, float delay, float duration, const engine::AnimationCurve& curve);

private:
    int _labels = 1;
    float _position = 1;
};

// The participants still in the run over all participants ("Number",
// "Total"); on a win or loss the number rolls down through each dropped
// bot from the count before the drop. Used by the event screen and the
// event's banner.
//   {"type": "WinStreakEventParticipantCount", "animationDelay": 0.3, "animationDuration": 0.1,
//   "animationDurationMax": 1.5, "animationCurve": [[0, 0, 0, 0], [1, 1, 0, 0]]}
class WinStreakEventParticipantCount : public WinStreakEventRollingNumber {
public:
    void Prepare(bool forAnim);
    void PlayAnimation();
    void Deserialize(const nlohmann::json& data) override;

    float participantAnimationDelay = 0.3f;
    float participantAnimationDuration = 0.1f;
    float participantAnimationDurationMax = 1.5f;
    engine::AnimationCurve participantAnimationCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
};

// The stage reached over the run's stages ("Number", "Total"); the column
// holds the stage ("Main") over the one before it ("New"), and a win rolls
// from the one before to the new stage.
//   {"type": "WinStreakEventStageCount", "animationDelay": 0.3, "animationDuration": 0.5,
//   "animationCurve": [[0, 0, 0, 0], [1, 1, 0, 0]]}
class WinStreakEventStageCount : public WinStreakEventRollingNumber {
public:
    void Prepare(bool isWin, bool isLose);
    void PlayAnimation(bool isWin);
    void Deserialize(const nlohmann::json& data) override;

    float animationDelay = 0.3f;
    float animationDuration = 0.5f;
    engine::AnimationCurve animationCurve = engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
};

}  // namespace quorlin
