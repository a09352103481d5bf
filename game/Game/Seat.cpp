/*
 * Gives a seat the materials and glow colours of its level type and switches it between its normal
 * and selected looks. Prepare has to run first, because it stores the type by which SelectSeat and
 * DeselectSeat find their materials. A missing model, material or animation is skipped and the
 * rest still applies.
 */
#include "game/Game/Seat.h"

#include <fmt/format.h>

#include "engine/Animation.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/MeshRenderer.h"
#include "engine/SpriteRenderer.h"
#include "engine/Transform.h"
#include "game/Game/ChildComponent.h"
#include "game/Game/GameplayMaterialHelper.h"

namespace quorlin {

engine::MeshRenderer* Seat::Model() const { return ChildComponent<engine::MeshRenderer>(*this, "Model"); }

engine::Animation* Seat::Anim() const { return GetGameObject()->GetComponentInChildren<engine::Animation>(true); }

std::vector<engine::SpriteRenderer*> Seat::GlowRenderers() const {
    engine::Transform* t = GetTransform()->Find("Glow");
    return t ? t->GetGameObject()->GetComponentsInChildren<engine::SpriteRenderer>(true)
             : std::vector<engine::SpriteRenderer*>{};
}

void Seat::Prepare(LevelType levelType) {
    currentLevelType = levelType;
    const LevelTypeMaterialDataItem& look = GameplayMaterialHelper::Get(levelType);
    if (engine::MeshRenderer* model = Model(); model && look.SeatMat) model->SetSharedMaterial(look.SeatMat);
    const auto glows = GlowRenderers();
    for (size_t i = 0; i < glows.size(); ++i) {
        // Colours go to sprites by position. With three sprites and two colours the first two are
        // coloured, one error is logged and the third keeps its colour.
        if (i >= look.GlowColors.size()) {
            engine::Log::Error(fmt::format("Level type {} has {} glow colours for {} glow sprites of a seat",
                                           static_cast<int>(levelType), look.GlowColors.size(), glows.size()));
            break;
        }
        glows[i]->SetColor(look.GlowColors[i]);
    }
}

void Seat::SelectSeat() {
    const LevelTypeMaterialDataItem& look = GameplayMaterialHelper::Get(currentLevelType);
    // Without a selected material the seat keeps its normal one, and the clip alone marks it.
    if (engine::MeshRenderer* model = Model(); model && look.SelectedSeatMat)
        model->SetSharedMaterial(look.SelectedSeatMat);
    if (engine::Animation* anim = Anim()) anim->Play("SeatHighlight");
}

void Seat::DeselectSeat() {
    const LevelTypeMaterialDataItem& look = GameplayMaterialHelper::Get(currentLevelType);
    if (engine::MeshRenderer* model = Model(); model && look.SeatMat) model->SetSharedMaterial(look.SeatMat);
    if (engine::Animation* anim = Anim()) anim->Play("SeatUnhighlight");
}

}  // namespace quorlin
