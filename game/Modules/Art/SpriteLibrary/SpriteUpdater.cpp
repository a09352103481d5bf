/*
 * Keeps the picture type and style of one object and paints its Image with the matching library
 * picture. The two fields come from template data or from a caller, and painting reads them each
 * time. The Image is looked up on first use and then remembered.
 */
#include "game/Modules/Art/SpriteLibrary/SpriteUpdater.h"

#include <nlohmann/json.hpp>

#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/TemplateFields.h"
#include "game/Modules/Art/SpriteLibrary/SpriteLibrary.h"
#include "game/Modules/Art/SpriteLibrary/SpriteLibraryHelper.h"

namespace quorlin {
namespace {
constexpr const char* kContext = "SpriteUpdater";
}

void SpriteUpdater::Deserialize(const nlohmann::json& data) {
    // The current value is the default, so a missing key leaves the field as it is. An unknown
    // number is logged and also leaves it alone.
    const int type = engine::TemplateFields::Int(data, "spriteType", static_cast<int>(spriteType), kContext);
    if (SpriteTypes::IsValid(type))
        spriteType = static_cast<SpriteType>(type);
    else
        engine::Log::Error("SpriteUpdater: " + std::to_string(type) + " is no picture type");
    const int style = engine::TemplateFields::Int(data, "spriteStyle", static_cast<int>(spriteStyle), kContext);
    if (style >= 0 && style < SpriteStyleCount)
        spriteStyle = static_cast<SpriteStyle>(style);
    else
        engine::Log::Error("SpriteUpdater: " + std::to_string(style) + " is no picture style");
}

void SpriteUpdater::Serialize(nlohmann::json& out) const {
    out["spriteType"] = static_cast<int>(spriteType);
    out["spriteStyle"] = static_cast<int>(spriteStyle);
}

engine::Image* SpriteUpdater::Image() {
    // The flag is set before the search, so an object without an Image is searched and logged
    // once, not at every repaint.
    if (!_imageLooked) {
        _imageLooked = true;
        _image = GetComponent<engine::Image>();
        if (!_image) engine::Log::Error("SpriteUpdater requires an Image component");
    }
    return _image.Get();
}

void SpriteUpdater::UpdateSprite() {
    engine::Image* image = Image();
    if (!image) return;
    SpriteLibraryHelper::ShowOn(image, SpriteLibraryHelper::GetSprite(spriteType, spriteStyle));
}

void SpriteUpdater::UpdateSprite(SpriteType type, SpriteStyle style) {
    // The fields are stored before painting, so isBoosterSprite and Serialize report the new
    // picture even when there is no Image to show it.
    spriteType = type;
    spriteStyle = style;
    UpdateSprite();
}

bool SpriteUpdater::isBoosterSprite() const { return SpriteLibrary::IsBoosterSpriteType(spriteType); }

}  // namespace quorlin
