#pragma once
#include <string>

#include "engine/AnimationClip.h"
#include "engine/Component.h"
#include "engine/Event.h"

namespace engine {
class Animation;
class Text;
}  // namespace engine

namespace quorlin {

// The toast: a short text that shows, plays its animation and hides itself
// at the animation's end event ("OnAnimationEnd"). Its template's parts: the
// label "WarningText" and the clip player on its own object. The clip
// player sends no clip events, so the end of the clip counts as that event.
class OverlayWarning : public engine::Component {
public:
    void ShowTextWarning(const std::string& text);
    void PlayAnimation();
    void OnAnimationEnd();

    const std::string& GetText() const;

protected:
    void Awake() override;
    void Update() override;

private:
    engine::Text* _warningText = nullptr;
    engine::Animation* _animation = nullptr;
    engine::Event<const engine::AnimationEvent&>::Handle _endEvent;
    bool _animating = false;
};

}  // namespace quorlin
