#pragma once
#include <functional>
#include <vector>

#include "engine/AnimationCurve.h"
#include "engine/ChildRef.h"
#include "engine/Component.h"
#include "engine/Slider.h"
#include "engine/Text.h"

namespace quorlin {

class AvatarVisualUpdater;

// The participants joining a competition: the avatars appear one by one (the
// player first, then the bots) while the counter fills to the number of
// participants.
//   {"type": "ProfilesBubble", "avatars": [paths], "counterText": "Counter", "slider": "Slider",
//    "appearIntervalMin": 0.1, "appearIntervalMax": 0.2, "fillAnimationDuration": 1,
//    "fillAnimationCurve": {curve}}
class ProfilesBubble : public engine::Component {
public:
    int GetBubblesCount() const { return static_cast<int>(avatars.size()); }
    void StartBubble(const std::vector<int>& iconIds, const std::vector<int>& FrameIds, int particantCount,
                     std::function<void()> onComplete);
    // The slot that appears at place `i` (the player's is 0).
    AvatarVisualUpdater* Slot(int i) const;

    void Deserialize(const nlohmann::json& data) override;
    void Serialize(nlohmann::json& out) const override;

protected:
    void OnEnable() override;

private:
    std::vector<engine::ChildRef<AvatarVisualUpdater>> avatars;
    engine::ChildRef<engine::Text> counterText;
    engine::ChildRef<engine::Slider> slider;
    float appearIntervalMin = 0.1f;
    float appearIntervalMax = 0.2f;
    float fillAnimationDuration = 1.0f;
    engine::AnimationCurve fillAnimationCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
    nlohmann::json _curve;
    bool _reversed = false;
};

}  // namespace quorlin
