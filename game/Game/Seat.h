#pragma once
#include <vector>

#include "engine/Component.h"
#include "game/Game/Level.h"
#include "game/Game/LevelType.h"

namespace engine {
class Animation;
class MeshRenderer;
class SpriteRenderer;
}  // namespace engine

namespace quorlin {

// A seat on one cell. Template children: "Model" (a MeshRenderer and an
// Animation with the clips "SeatHighlight" and "SeatUnhighlight") and any
// number of glow sprites under "Glow".
class Seat : public engine::Component {
public:
    Level::GridPos gridPos;
    LevelType currentLevelType = LevelType::Normal;

    // The level type's seat material on the model, glow colour i on glow sprite i.
    void Prepare(LevelType levelType);
    // Highlighted while the passenger holding this seat's ticket is selected.
    void SelectSeat();
    void DeselectSeat();

    engine::MeshRenderer* Model() const;
    engine::Animation* Anim() const;
    std::vector<engine::SpriteRenderer*> GlowRenderers() const;
};

}  // namespace quorlin
