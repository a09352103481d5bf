/*
 * Labels the popup with the combo, moves it to the given position plus the template's offset and
 * books its own destruction after LifeSeconds. Prepare must be called for the popup to go away,
 * since nothing else here destroys it.
 */
#include "game/Modules/Feature/SeasonalEvent/SeasonalEventComboEffect.h"

#include <fmt/format.h>

#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/TemplateFields.h"
#include "engine/Text.h"
#include "engine/Transform.h"
#include "engine/Tween.h"

namespace quorlin {

void SeasonalEventComboEffect::Deserialize(const nlohmann::json& data) {
    using F = engine::TemplateFields;
    text.SetPath(F::String(data, "text", "", "SeasonalEventComboEffect"));
    offset = F::Vec3(data, "offset", offset, "SeasonalEventComboEffect");
}

void SeasonalEventComboEffect::Prepare(engine::Vector3 position, int combo) {
    if (auto* t = text.Get(*this)) t->SetText(fmt::format("x{0}", combo));
    GetTransform()->SetPosition({position.x + offset.x, position.y + offset.y, position.z + offset.z});
    // SetTarget ties the pending call to this component, so OnDestroy can cancel it when the
    // object goes away before the time is up.
    engine::Tweens::DelayedCall(LifeSeconds, engine::WeakCall(this,
                                                              [](SeasonalEventComboEffect& self) {
                                                                  engine::GameObject::Destroy(self.GetGameObject());
                                                              }))
        .SetTarget(this);
}

void SeasonalEventComboEffect::OnDestroy() { engine::Tweens::Kill(this); }

}  // namespace quorlin
