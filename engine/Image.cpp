/*
 * Moves an image's settings between JSON and its fields, and sums them up as text. Deserialize and
 * Serialize each call Graphic first and then use the same keys, so saved output can be loaded
 * again. Enum values travel as names from the two tables below.
 */
#include "engine/Image.h"

#include <fmt/format.h>
#include <algorithm>
#include <array>
#include <nlohmann/json.hpp>

#include "engine/Log.h"
#include "engine/TemplateFields.h"

namespace engine {
namespace {
// Serialize indexes this table by the enum's number, so the order must follow ImageType: Sliced is
// 1 and gives "Sliced". The same holds for kMethods and FillMethod.
constexpr std::array<const char*, 4> kTypes = {"Simple", "Sliced", "Tiled", "Filled"};
constexpr std::array<const char*, 5> kMethods = {"Horizontal", "Vertical", "Radial90", "Radial180", "Radial360"};

}  // namespace

void Image::SetFillAmount(float amount) { ChangeCounter::Assign(_fillAmount, std::clamp(amount, 0.0f, 1.0f)); }

void Image::Deserialize(const nlohmann::json& data) {
    Graphic::Deserialize(data);
    if (const auto it = data.find("sprite"); it != data.end()) {
        std::string error;
        // A refused sprite is logged and loading goes on, so the other fields are still read.
        if (!Sprite::FromJson(*it, _sprite, error)) Log::Error("Image: " + error);
    }
    _type = TemplateFields::Enum(data, "imageType", _type, kTypes, "Image");
    // Goes through the setter so that loaded values are clamped too: 1.5 becomes 1.
    SetFillAmount(TemplateFields::Float(data, "fillAmount", _fillAmount, "Image"));
    _fillMethod = TemplateFields::Enum(data, "fillMethod", _fillMethod, kMethods, "Image");
    _fillOrigin = TemplateFields::Int(data, "fillOrigin", _fillOrigin, "Image");
    _fillClockwise = TemplateFields::Bool(data, "fillClockwise", _fillClockwise, "Image");
    _preserveAspect = TemplateFields::Bool(data, "preserveAspect", _preserveAspect, "Image");
}

void Image::Serialize(nlohmann::json& out) const {
    Graphic::Serialize(out);
    out["sprite"] = _sprite.ToJson();
    out["imageType"] = kTypes[static_cast<size_t>(_type)];
    out["fillAmount"] = _fillAmount;
    out["fillMethod"] = kMethods[static_cast<size_t>(_fillMethod)];
    out["fillOrigin"] = _fillOrigin;
    out["fillClockwise"] = _fillClockwise;
    out["preserveAspect"] = _preserveAspect;
}

std::string Image::Describe() const {
    std::string s = "image \"" + _sprite.name + "\" " + DescribeColor();
    if (!_sprite.label.empty()) s += " label \"" + _sprite.label + "\"";
    if (_type == ImageType::Filled)
        s += fmt::format(" fill {:.2f} {}", _fillAmount, kMethods[static_cast<size_t>(_fillMethod)]);
    return s;
}

}  // namespace engine
