/*
 * Plays a two-part scale tween on the object and deactivates it when the second part ends.
 */
#include "game/Modules/Feature/WinStreakPreBooster/WinStreakPreBoosterItemVisual.h"

#include <nlohmann/json.hpp>

#include "engine/GameObject.h"
#include "engine/TemplateFields.h"
#include "engine/Transform.h"
#include "engine/Tween.h"
#include "engine/TweenShortcuts.h"

namespace quorlin {

void WinStreakPreBoosterItemVisual::PlayAnimation() {
    _played = true;
    engine::Transform* t = GetTransform();
    // Stops a tween still running on the transform, so a replay does not have two of them fighting
    // over the scale.
    engine::Tweens::Kill(t);
    const float half = duration / 2;
    engine::Tweens::Scale(t, 1.3f, half)
        .SetUpdate(true)
        .OnComplete(engine::WeakCall(this, [half](WinStreakPreBoosterItemVisual& self) {
            // Started from the first tween's completion so the halves run in sequence: with
            // duration 0.6, up to 1.3 in 0.3 seconds, then to 0 in another 0.3.
            engine::Tweens::Scale(self.GetTransform(), 0.0f, half)
                .SetUpdate(true)
                .OnComplete(engine::WeakCall(
                    &self, [](WinStreakPreBoosterItemVisual& s) { s.GetGameObject()->SetActive(false); }));
        }));
}

void WinStreakPreBoosterItemVisual::OnDestroy() { engine::Tweens::Kill(GetTransform()); }

void WinStreakPreBoosterItemVisual::Deserialize(const nlohmann::json& data) {
    Component::Deserialize(data);
    duration = engine::TemplateFields::Float(data, "duration", duration, "WinStreakPreBoosterItemVisual");
}

void WinStreakPreBoosterItemVisual::Serialize(nlohmann::json& out) const {
    Component::Serialize(out);
    out["duration"] = duration;
}

}  // namespace quorlin
