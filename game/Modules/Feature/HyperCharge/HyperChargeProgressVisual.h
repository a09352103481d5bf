#pragma once
#include <functional>
#include <string>

#include "engine/AnimationCurve.h"
#include "engine/ChildRef.h"
#include "engine/Component.h"
#include "engine/Event.h"

namespace engine {
class Animator;
class Image;
class Text;
class Transform;
}  // namespace engine

namespace quorlin {

// The hypercharge charge: a filled image and "{0}/{1}" out of 12, or
// "Active". On the menu's charge button it shows the charge and animates
// each counted win; on the fail and quit warning panels (prepareOnStart) it
// always shows "Active", since those warnings only show while active.
// Child paths ("." is its own object):
//   {"type": "HyperChargeProgressVisual", "progressAnimationDuration": 1, "progressAnimationDelay": 0.5,
//    "progressAnimationSFXDelay": 1.15, "progressAnimationCurve": [[0,0,0,0],[1,1,0,0]],
//    "progressText": path, "progressImage": path of a filled Image, "progressImageDeathEndValue": 1,
//    "progressImageActive": path, "animator": path, "prepareOnStart": false, "deactiveObject": path,
//    "progressObject": path, "activeObject": path, "infoPanelParent": path}
class HyperChargeProgressVisual : public engine::Component {
public:
    static constexpr const char* ProgressAnimationState = "HyperChargeButtonProgressAnimation";
    static constexpr float DefaultProgressAnimationDuration = 1.0f;
    static constexpr float DefaultProgressAnimationDelay = 0.5f;
    // How long the progress animation takes with the default timings.
    static constexpr float DefaultAnimationTime() {
        return DefaultProgressAnimationDelay + DefaultProgressAnimationDuration;
    }

    void PrepareForButton(bool isAfterWin);
    void PrepareForWarning();
    void PlayProgressAnimation(std::function<void()> onComplete);
    void PlayLoseAnimation();
    void OnActivationScreenClosed();
    void OnEventTimeUpdated(int seconds);

    // What it shows, for tests and the debug tree.
    std::string ShownText() const;
    float ShownFill() const;

    void Deserialize(const nlohmann::json& data) override;
    void Serialize(nlohmann::json& out) const override;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void SetShown(engine::ChildRef<engine::Transform>& ref, bool shown);
    void ShowCharge(int wins);
    void ShowActive();
    void SetFill(float amount);
    void SetText(const std::string& text);

    float progressAnimationDuration = DefaultProgressAnimationDuration;
    float progressAnimationDelay = DefaultProgressAnimationDelay;
    float progressAnimationSFXDelay = 1.15f;
    engine::AnimationCurve progressAnimationCurve;
    nlohmann::json _curve;
    float progressImageDeathEndValue = 1.0f;
    bool prepareOnStart = false;
    engine::ChildRef<engine::Text> progressText;
    engine::ChildRef<engine::Image> progressImage;
    engine::ChildRef<engine::Animator> animator;
    engine::ChildRef<engine::Transform> progressImageActive, deactiveObject, progressObject, activeObject,
        infoPanelParent;
    engine::Event<>::Handle _activationClosed;
    engine::Event<int>::Handle _timeUpdated;
};

}  // namespace quorlin
