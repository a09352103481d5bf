#pragma once
#include <functional>

#include "engine/Component.h"
#include "engine/Event.h"

namespace engine {
class Animator;
class CanvasGroup;
}  // namespace engine

namespace quorlin {

// The full-screen overlay of a scene switch (template "SceneTransition",
// kept across scene loads). Appear fades it in and reports once when its
// "Appear" state has played; Disappear fades it out.
class SceneTransition : public engine::Component {
public:
    void Appear(std::function<void()> onComplete);
    void Disappear();
    // Handler of the animation event at the end of "Appear".
    void OnAppearExit();
    bool IsActive() const { return _isActive; }

protected:
    void Awake() override;

private:
    // The animation states give the timing; the overlay's alpha follows them.
    void FadeTo(float alpha, const char* clip);

    engine::Animator* animator = nullptr;
    engine::CanvasGroup* _group = nullptr;
    std::function<void()> onComplete;
    bool _isActive = false;
    engine::Subscriptions _subscriptions;
};

}  // namespace quorlin
