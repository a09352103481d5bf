#pragma once
#include <functional>
#include <vector>

#include "engine/ChildRef.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/RectTransform.h"

namespace engine {
class Animation;
}

namespace quorlin {

class TooltipObject;

// The one tooltip bubble of the game: a panel per tooltip kind and two
// arrows, one pointing up (the bubble hangs below the point) and one down.
// Any press closes it; the press that closed it keeps the same icon from
// reopening it on its release.
//   {"type": "TooltipView", "tooltipObjects": ["Reward", "Multiplier", "TimedBooster"],
//    "up": "UpArrow/Arrow", "down": "DownArrow/Arrow", "_animation": "."}
class TooltipView : public engine::Component {
public:
    // Keeps the bubble inside this share of the screen's width.
    static constexpr float ScreenSafeSpaceOffset = 0.95f;

    std::vector<TooltipObject*> TooltipObjects() const;
    engine::RectTransform* Up() const { return up.Get(*this); }
    engine::RectTransform* Down() const { return down.Get(*this); }

    void HideScreen();
    // Runs the action after that many frames (while the bubble lives).
    void DoWithFrameDelay(int frames, std::function<void()> action);

    bool IsVisualsActive() const { return _visualsActive; }
    bool CanOpen() const { return _canOpen; }
    engine::Transform* LastCallerObject() const { return _lastCallerObject.Get(); }

    // Used by TooltipHelper.
    void SetLastCallerObject(engine::Transform* caller) { _lastCallerObject = caller; }
    void SetVisualsActive(bool active) { _visualsActive = active; }
    void PlayOpenAnimation();
    // Each arrow lives under its own parent, which is what shows or hides it.
    void ShowArrows(bool up, bool down);

    void Deserialize(const nlohmann::json& data) override;
    void Serialize(nlohmann::json& out) const override;

protected:
    void Update() override;

private:
    std::vector<engine::ChildRef<TooltipObject>> tooltipObjects;
    engine::ChildRef<engine::RectTransform> up;
    engine::ChildRef<engine::RectTransform> down;
    engine::ChildRef<engine::Animation> _animation;
    engine::Tracked<engine::Transform> _lastCallerObject;
    bool _canOpen = true;
    bool _visualsActive = false;
};

}  // namespace quorlin
