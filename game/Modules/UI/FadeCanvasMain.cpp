/*
 * Runs an endless routine that sets the alpha of a canvas group and its child groups from a curve.
 * Awake gathers the groups, and OnEnable starts the loop through StartFade.
 */
#include "game/Modules/UI/FadeCanvasMain.h"

#include <nlohmann/json.hpp>

#include "engine/CanvasGroup.h"
#include "engine/Clock.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/TemplateFields.h"

namespace quorlin {

void FadeCanvasMain::Deserialize(const nlohmann::json& data) {
    duration = engine::TemplateFields::Float(data, "duration", duration, "FadeCanvasMain");
    if (data.contains("alphaCurve")) alphaCurve = engine::AnimationCurve::FromJson(data["alphaCurve"]);
}

void FadeCanvasMain::Awake() {
    canvasGroup = GetComponent<engine::CanvasGroup>();
    if (!canvasGroup) engine::Log::Error("CanvasGroup component is missing!");
    // The own group is left out because SetAlpha sets it separately. The list is taken here only,
    // so groups added later do not fade.
    for (engine::CanvasGroup* group : GetGameObject()->GetComponentsInChildren<engine::CanvasGroup>(true))
        if (group != canvasGroup) childCanvasGroups.push_back(group);
}

void FadeCanvasMain::OnEnable() { StartFade(); }

void FadeCanvasMain::StartFade() {
    // A second StartFade replaces the running loop; two loops would write different alphas to the
    // same groups.
    StopRoutine(_fade);
    _fade = StartRoutine(FadeLoop());
}

void FadeCanvasMain::SetAlpha(float alpha) {
    for (engine::CanvasGroup* group : childCanvasGroups) group->SetAlpha(alpha);
    if (canvasGroup) canvasGroup->SetAlpha(alpha);
}

engine::Routine FadeCanvasMain::FadeLoop() {
    for (;;) {
        // The curve is read at the share of the duration that has passed: with duration 2 and t
        // 0.5, at 0.25. A zero duration skips this loop, and with it the division.
        for (float t = 0; t < duration; t += engine::Clock::DeltaTime()) {
            SetAlpha(alphaCurve.Evaluate(t / duration));
            co_await engine::NextFrame{};
        }
        SetAlpha(alphaCurve.Evaluate(1));
        engine::Log::Info("Fade completed. Looping...");
        // A zero duration must not spin within one frame.
        if (duration <= 0) co_await engine::NextFrame{};
    }
}

}  // namespace quorlin
