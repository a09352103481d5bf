#include "engine/Text.h"

#include <array>
#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/Log.h"
#include "engine/TemplateFields.h"

namespace engine {
namespace {
constexpr std::array<const char*, 9> kAnchors = {"UpperLeft",  "UpperCenter",  "UpperRight",
                                                 "MiddleLeft", "MiddleCenter", "MiddleRight",
                                                 "LowerLeft",  "LowerCenter",  "LowerRight"};
constexpr std::array<const char*, 4> kStyles = {"Normal", "Bold", "Italic", "BoldAndItalic"};
}  // namespace

void Text::SetText(const std::string& text) {
    if (text == _text) return;
    _text = text;
    _changed.Invoke(_text);
}

void Text::SetFontSize(int size) { _fontSize = size < 0 ? 0 : size; }

std::string Text::AnchorName(TextAnchor a) { return kAnchors[static_cast<size_t>(a)]; }

bool Text::AnchorFromName(const std::string& name, TextAnchor& out) {
    for (size_t i = 0; i < kAnchors.size(); ++i) {
        if (name == kAnchors[i]) {
            out = static_cast<TextAnchor>(i);
            return true;
        }
    }
    return false;
}

void Text::Deserialize(const nlohmann::json& data) {
    Graphic::Deserialize(data);
    _text = TemplateFields::String(data, "text", _text, "Text");
    SetFontSize(TemplateFields::Int(data, "fontSize", _fontSize, "Text"));
    const std::string anchor = TemplateFields::String(data, "alignment", AnchorName(_alignment), "Text");
    if (!AnchorFromName(anchor, _alignment)) Log::Error("Text: unknown alignment \"" + anchor + "\"");
    const std::string style = TemplateFields::String(data, "fontStyle", kStyles[static_cast<size_t>(_fontStyle)], "Text");
    bool known = false;
    for (size_t i = 0; i < kStyles.size(); ++i) {
        if (style == kStyles[i]) {
            _fontStyle = static_cast<FontStyle>(i);
            known = true;
        }
    }
    if (!known) Log::Error("Text: unknown font style \"" + style + "\"");
    _font = TemplateFields::String(data, "font", _font, "Text");
    _richText = TemplateFields::Bool(data, "richText", _richText, "Text");
    _bestFit = TemplateFields::Bool(data, "bestFit", _bestFit, "Text");
}

void Text::Serialize(nlohmann::json& out) const {
    Graphic::Serialize(out);
    out["text"] = _text;
    out["fontSize"] = _fontSize;
    out["alignment"] = AnchorName(_alignment);
    out["fontStyle"] = kStyles[static_cast<size_t>(_fontStyle)];
    out["font"] = _font;
    out["richText"] = _richText;
    out["bestFit"] = _bestFit;
}

std::string Text::Describe() const {
    return fmt::format("text \"{}\" size {} {} {}", _text, _fontSize, AnchorName(_alignment), DescribeColor());
}

}  // namespace engine
