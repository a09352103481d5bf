#pragma once
#include "engine/ChildRef.h"
#include "engine/Component.h"

namespace engine {
class Animation;
}

namespace quorlin {

// The base of feature tooltips with a bubble of their own: opening and
// closing clips ("CustomTooltipOpen", "CustomTooltipClose") and closing at
// any press while open.
//   {"type": "<a subclass>", "animation": "."}
class CustomTooltipBase : public engine::Component {
public:
    CustomTooltipBase() { animation.SetPath("."); }

    virtual void Init() {}
    // Inactive, and its object hidden.
    virtual void Reset();
    virtual void PlayCloseAnimation();
    // Opens when it is not open yet.
    virtual void PlayOpenAnimation();
    // At the end of the closing clip.
    virtual void OnCloseAnimationComplete();

    bool IsTooltipActive() const { return _isTooltipActive; }

    void Deserialize(const nlohmann::json& data) override;
    void Serialize(nlohmann::json& out) const override;

protected:
    void Update() override;

private:
    engine::ChildRef<engine::Animation> animation;
    bool _isTooltipActive = false;
    bool _closing = false;
};

}  // namespace quorlin
