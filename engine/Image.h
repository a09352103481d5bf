#pragma once
#include <string>

#include "engine/ChangeCounter.h"
#include "engine/Graphic.h"
#include "engine/Sprite.h"

namespace engine {

// A picture in the interface by sprite (no sprite: a plain rectangle of its
// colour), optionally filled only in part (progress bars, radial timers). The
// sprite's own colour is multiplied by the image's colour, as a tint.
class Image : public Graphic {
public:
    enum class ImageType { Simple, Sliced, Tiled, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

    // The sprite's name.
    const std::string& GetSprite() const { return _sprite.name; }
    const Sprite& GetSpriteAsset() const { return _sprite; }
    // A sprite known by its name only.
    void SetSprite(const std::string& name) { SetSprite(Sprite{name}); }
    void SetSprite(const Sprite& sprite) { ChangeCounter::Assign(_sprite, sprite); }
    ImageType GetType() const { return _type; }
    void SetType(ImageType type) { ChangeCounter::Assign(_type, type); }
    float GetFillAmount() const { return _fillAmount; }
    void SetFillAmount(float amount);  // clamped to 0..1
    FillMethod GetFillMethod() const { return _fillMethod; }
    void SetFillMethod(FillMethod method) { ChangeCounter::Assign(_fillMethod, method); }
    // 0: from the left / bottom (radial: from the bottom, clockwise); 1: the other side.
    int GetFillOrigin() const { return _fillOrigin; }
    void SetFillOrigin(int origin) { ChangeCounter::Assign(_fillOrigin, origin); }
    bool GetFillClockwise() const { return _fillClockwise; }
    void SetFillClockwise(bool v) { ChangeCounter::Assign(_fillClockwise, v); }
    bool GetPreserveAspect() const { return _preserveAspect; }
    void SetPreserveAspect(bool v) { ChangeCounter::Assign(_preserveAspect, v); }

    // {"sprite": name or sprite object (engine/Sprite.h), "color", "raycastTarget", "imageType": "Filled",
    // "fillAmount", "fillMethod", "fillOrigin",
    //  "fillClockwise", "preserveAspect"}
    void Deserialize(const nlohmann::json& data) override;
    void Serialize(nlohmann::json& out) const override;
    std::string Describe() const override;

private:
    Sprite _sprite;
    ImageType _type = ImageType::Simple;
    float _fillAmount = 1;
    FillMethod _fillMethod = FillMethod::Radial360;
    int _fillOrigin = 0;
    bool _fillClockwise = true;
    bool _preserveAspect = false;
};

}  // namespace engine
