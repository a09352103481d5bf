#pragma once
#include "engine/Component.h"
#include "engine/Object.h"
#include "game/Modules/Art/SpriteLibrary/SpriteStyle.h"
#include "game/Modules/Art/SpriteLibrary/SpriteType.h"

namespace engine {
class Image;
}

namespace quorlin {

// Paints the image on its own object with a library picture. It paints
// itself when it is created.
//   {"type": "SpriteUpdater", "spriteType": 3, "spriteStyle": 0}
class SpriteUpdater : public engine::Component {
public:
    void UpdateSprite();
    void UpdateSprite(SpriteType type, SpriteStyle style);
    bool isBoosterSprite() const;

    SpriteType GetSpriteType() const { return spriteType; }
    SpriteStyle GetSpriteStyle() const { return spriteStyle; }

    void Deserialize(const nlohmann::json& data) override;
    void Serialize(nlohmann::json& out) const override;

protected:
    void Awake() override { UpdateSprite(); }

private:
    engine::Image* Image();

    SpriteType spriteType = SpriteType::Currency1;
    SpriteStyle spriteStyle = SpriteStyle::Default;
    engine::Tracked<engine::Image> _image;
    bool _imageLooked = false;
};

}  // namespace quorlin
