#pragma once
#include <string>

#include "engine/AnimationCurve.h"
#include "engine/Component.h"
#include "engine/Event.h"

namespace quorlin {

// The menu's Hyper Strike button: the wins towards the target as "{0}/{1}"
// on a filling bar, or "Active" with its particles. After a counted win it
// shows the state before that win, and the menu flow's request fills it to
// the new one; its end answers the flow. A click opens the information
// screen. Gone while Hyper Strike is switched off.
// Parts: a NuboButton on its object, an Animator on its object, "BottomInfo"
// (with "ProgressBar", a filled Image, and "ProgressText"), and the objects
// under "ActiveParticles".
//   {"type": "HyperstrikeButton", "_progressBarMaxFill": 1, "_progressAnimationSFXDelay": 0.3,
//    "_progressAnimationTime": 0.9, "_progressAnimationDelay": 0.3, "_progressAnimationCurve": [[0,0,0,0],[1,1,0,0]]}
class HyperstrikeButton : public engine::Component {
public:
    static constexpr const char* ActiveText = "Active";
    static constexpr const char* ProgressAnimationState = "HyperstrikeButtonProgressAnimation";

    void OnClick();
    void PrepareVisual();
    void PlayProgressAnimation();

    float ProgressBarMaxFill() const { return _progressBarMaxFill; }

    void Deserialize(const nlohmann::json& data) override;
    void Serialize(nlohmann::json& out) const override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void SetProgress(float fill, const std::string& text);
    void SetText(const std::string& text);
    void ShowActiveParticles(bool shown);
    void ShowActivated();

    float _progressBarMaxFill = 1;
    float _progressAnimationSFXDelay = 0.3f;
    float _progressAnimationTime = 0.9f;
    float _progressAnimationDelay = 0.3f;
    engine::AnimationCurve _progressAnimationCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
    engine::Event<>::Handle _animationStart;
    engine::Event<>::Handle _activationClosed;
};

}  // namespace quorlin
