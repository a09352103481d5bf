/*
 * Holds the state of a text label and carries it to and from template JSON. SetText reports a
 * visible change and raises the text event, while Deserialize stores the string directly and
 * raises none. Enumerations travel as names, so each name table must keep the order of its enum.
 */
#include "engine/Text.h"

#include <fmt/format.h>
#include <array>
#include <nlohmann/json.hpp>

#include "engine/TemplateFields.h"

namespace engine {
namespace {
// Indexed by the value of FontStyle.
constexpr std::array<const char*, 4> kStyles = {"Normal", "Bold", "Italic", "BoldAndItalic"};
}  // namespace

void Text::SetText(const std::string& text) {
    if (text == _text) return;
    _text = text;
    // The new string is already stored, so a listener that calls GetText reads it.
    ChangeCounter::VisibleChanged();
    _changed.Invoke(_text);
}

void Text::SetFontSize(int size) { ChangeCounter::Assign(_fontSize, size < 0 ? 0 : size); }

// The index is not checked, so the value must be one of the nine anchors.
std::string Text::AnchorName(TextAnchor a) { return AnchorNames[static_cast<size_t>(a)]; }

// Case matters, and out is left untouched when no name matches.
bool Text::AnchorFromName(const std::string& name, TextAnchor& out) {
    for (size_t i = 0; i < AnchorNames.size(); ++i) {
        if (name == AnchorNames[i]) {
            out = static_cast<TextAnchor>(i);
            return true;
        }
    }
    return false;
}

void Text::Deserialize(const nlohmann::json& data) {
    Graphic::Deserialize(data);
    _text = TemplateFields::String(data, "text", _text, "Text");
    // Goes through the setter so that a negative size in a template becomes 0.
    SetFontSize(TemplateFields::Int(data, "fontSize", _fontSize, "Text"));
    _alignment = TemplateFields::Enum(data, "alignment", _alignment, AnchorNames, "Text");
    _fontStyle = TemplateFields::Enum(data, "fontStyle", _fontStyle, kStyles, "Text");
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
