#pragma once
#include <array>
#include <string>

#include "engine/ChangeCounter.h"
#include "engine/Event.h"
#include "engine/Graphic.h"

namespace engine {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

// A text label laid out in its rectangle. The host draws the string with its
// font at the font size (reference units), aligned by the anchor.
class Text : public Graphic {
public:
    enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };

    const std::string& GetText() const { return _text; }
    // Raises TextChanged when the string changes.
    void SetText(const std::string& text);
    int GetFontSize() const { return _fontSize; }
    void SetFontSize(int size);
    TextAnchor GetAlignment() const { return _alignment; }
    void SetAlignment(TextAnchor a) { ChangeCounter::Assign(_alignment, a); }
    FontStyle GetFontStyle() const { return _fontStyle; }
    void SetFontStyle(FontStyle s) { ChangeCounter::Assign(_fontStyle, s); }
    const std::string& GetFont() const { return _font; }  // a font name; "" for the host's default
    void SetFont(const std::string& font) { ChangeCounter::Assign(_font, font); }
    bool GetRichText() const { return _richText; }
    void SetRichText(bool v) { ChangeCounter::Assign(_richText, v); }
    bool GetBestFit() const { return _bestFit; }  // shrink to fit the rectangle
    void SetBestFit(bool v) { ChangeCounter::Assign(_bestFit, v); }

    Event<const std::string&>& TextChanged() { return _changed; }

    // {"text", "fontSize", "color", "alignment": "MiddleCenter", "fontStyle", "font", "richText", "bestFit",
    //  "raycastTarget"}
    void Deserialize(const nlohmann::json& data) override;
    void Serialize(nlohmann::json& out) const override;
    std::string Describe() const override;

    // The names of the anchors in templates, in the order of TextAnchor.
    static constexpr std::array<const char*, 9> AnchorNames = {"UpperLeft",  "UpperCenter",  "UpperRight",
                                                               "MiddleLeft", "MiddleCenter", "MiddleRight",
                                                               "LowerLeft",  "LowerCenter",  "LowerRight"};
    static std::string AnchorName(TextAnchor a);
    static bool AnchorFromName(const std::string& name, TextAnchor& out);

private:
    std::string _text;
    int _fontSize = 36;
    TextAnchor _alignment = TextAnchor::MiddleCenter;
    FontStyle _fontStyle = FontStyle::Normal;
    std::string _font;
    bool _richText = true;
    bool _bestFit = false;
    Event<const std::string&> _changed;
};

}  // namespace engine
