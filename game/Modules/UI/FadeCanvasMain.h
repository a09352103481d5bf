#pragma once
#include <vector>

#include "engine/AnimationCurve.h"
#include "engine/Component.h"

namespace engine {
class CanvasGroup;
}

namespace quorlin {

// Fades its canvas group and those of its children along alphaCurve, over
// and over, while active.
class FadeCanvasMain : public engine::Component {
public:
    float duration = 1;
    engine::AnimationCurve alphaCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);

    void StartFade();

    // {"duration": 1, "alphaCurve": curve}
    void Deserialize(const nlohmann::json& data) override;

protected:
    void Awake() override;
    void OnEnable() override;

private:
    engine::Routine FadeLoop();
    void SetAlpha(float alpha);

    engine::CanvasGroup* canvasGroup = nullptr;
    std::vector<engine::CanvasGroup*> childCanvasGroups;
    engine::RoutineHandle _fade;
};

}  // namespace quorlin
