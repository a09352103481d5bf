/*
 * Edits one line of UTF-8 text while the field has focus. Update takes the frame's typed text and
 * keys from Input, AppendTyped filters the characters through Accepts, and Set stores the result,
 * refreshes the labels and raises the change event. ActivateInputField and EndEdit open and close
 * an edit and keep the event system's selection in step. Limits and deletion count code points,
 * not bytes, so a character is not cut in half.
 */
#include "engine/InputField.h"

#include <fmt/format.h>
#include <array>
#include <nlohmann/json.hpp>

#include "engine/EventSystem.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/TemplateFields.h"

namespace engine {
namespace {
constexpr std::array<const char*, 6> kValidations = {"None",         "Integer", "Decimal",
                                                     "Alphanumeric", "Name",    "EmailAddress"};

// Splits UTF-8 into code points; a broken sequence is skipped byte by byte.
template <class F>
void ForEachCodePoint(const std::string& s, F&& f) {
    for (size_t i = 0; i < s.size();) {
        const auto b = static_cast<unsigned char>(s[i]);
        // The lead byte's top bits give the length; zero marks a byte that cannot start a
        // sequence. For C3 A9, C3 >> 5 is 6, so the length is 2; the low bits 3 and 0x29 then join
        // to 0xE9.
        size_t len = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
        if (len == 0 || i + len > s.size()) {
            ++i;
            continue;
        }
        char32_t cp = len == 1 ? b : len == 2 ? (b & 0x1F) : len == 3 ? (b & 0x0F) : (b & 0x07);
        bool ok = true;
        for (size_t k = 1; k < len; ++k) {
            const auto c = static_cast<unsigned char>(s[i + k]);
            if ((c >> 6) != 2) ok = false;
            cp = (cp << 6) | (c & 0x3F);
        }
        if (ok) f(cp, s.substr(i, len));
        // After a broken sequence only one byte is skipped, so a good character behind it
        // survives: C3 followed by 'a' still reports 'a'.
        i += ok ? len : 1;
    }
}

size_t CodePointCount(const std::string& s) {
    size_t n = 0;
    ForEachCodePoint(s, [&](char32_t, const std::string&) { ++n; });
    return n;
}

// A limit of 2 on "aéb" keeps "aé", which is three bytes. With no limit the text comes back
// untouched; with one, broken bytes are dropped as well.
std::string CutToLimit(const std::string& s, int limit) {
    if (limit <= 0) return s;
    std::string out;
    size_t n = 0;
    ForEachCodePoint(s, [&](char32_t, const std::string& bytes) {
        if (n++ < static_cast<size_t>(limit)) out += bytes;
    });
    return out;
}

// Continuation bytes are removed until another kind of byte has gone: for C3 A9, first A9, then
// C3.
void PopLastCodePoint(std::string& s) {
    while (!s.empty()) {
        const auto c = static_cast<unsigned char>(s.back());
        s.pop_back();
        if ((c >> 6) != 2) break;  // stop after the lead byte
    }
}

bool IsDigit(char32_t c) { return c >= '0' && c <= '9'; }
bool IsLetter(char32_t c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
}  // namespace

// Judges c as the next character after text, so rules about position look only at what is already
// there. A minus, for example, passes only while the text is empty.
bool InputField::Accepts(const std::string& text, char32_t c) const {
    if (c < 0x20 || c == 0x7F) return false;  // control characters never enter the text
    switch (_validation) {
        case CharacterValidation::None: break;
        case CharacterValidation::Integer:
            if (!(IsDigit(c) || (c == '-' && text.empty()))) return false;
            break;
        case CharacterValidation::Decimal:
            if (!(IsDigit(c) || (c == '-' && text.empty()) || (c == '.' && text.find('.') == std::string::npos)))
                return false;
            break;
        case CharacterValidation::Alphanumeric:
            if (!(IsDigit(c) || IsLetter(c))) return false;
            break;
        case CharacterValidation::Name:
            // Code points from 0x80 up pass, so names may hold accented and non-Latin letters. A
            // space may neither come first nor follow another space.
            if (!(IsLetter(c) || (c == ' ' && !text.empty() && text.back() != ' ') || c == '\'' || c >= 0x80))
                return false;
            break;
        case CharacterValidation::EmailAddress: {
            static const std::string kAllowed = "!#$%&'*+-/=?^_`{|}~.";
            const bool at = c == '@' && text.find('@') == std::string::npos;
            if (!(IsDigit(c) || IsLetter(c) || at ||
                  (c < 0x80 && kAllowed.find(static_cast<char>(c)) != std::string::npos)))
                return false;
            break;
        }
    }
    // The extra filter sees only characters that passed the validation; with none set, they are
    // accepted.
    return !_filter || _filter(text, c);
}

void InputField::Set(const std::string& text, bool notify) {
    const std::string cut = CutToLimit(text, _characterLimit);
    // Compared after cutting, so setting "abcd" over "abc" with a limit of 3 changes nothing and
    // raises no event.
    if (cut == _text) return;
    _text = cut;
    UpdateLabels();
    if (notify) _changed.Invoke(_text);
}

void InputField::SetText(const std::string& text) { Set(text, true); }
void InputField::SetTextWithoutNotify(const std::string& text) { Set(text, false); }

void InputField::SetCharacterLimit(int limit) {
    _characterLimit = limit < 0 ? 0 : limit;
    // Runs the current text through the new limit; it is shortened, with a change event, only if
    // it is now too long.
    Set(_text, true);
}

// Builds on a copy so that a whole piece of text raises at most one change event. Each character
// is judged against those accepted before it: typing "-5-" into an empty Integer field gives "-5".
void InputField::AppendTyped(const std::string& utf8) {
    std::string text = _text;
    ForEachCodePoint(utf8, [&](char32_t c, const std::string& bytes) {
        if (_characterLimit > 0 && CodePointCount(text) >= static_cast<size_t>(_characterLimit)) return;
        if (Accepts(text, c)) text += bytes;
    });
    Set(text, true);
}

void InputField::ActivateInputField() {
    if (_focused || !IsInteractable()) return;
    // Set before selecting, because selection can come back through OnSelect; that call then
    // returns at the check above.
    _focused = true;
    _textAtStart = _text;
    if (EventSystem::GetCurrentSelected() != GetGameObject()) EventSystem::SetSelected(GetGameObject());
}

void InputField::DeactivateInputField() { EndEdit(false); }

void InputField::EndEdit(bool cancelled) {
    if (!_focused) return;
    // Cleared first so that a deselection coming back through OnDeselect finds the edit closed and
    // OnEndEdit is raised once.
    _focused = false;
    if (cancelled) Set(_textAtStart, true);
    if (EventSystem::GetCurrentSelected() == GetGameObject()) EventSystem::SetSelected(nullptr);
    _endEdit.Invoke(_text);
}

void InputField::OnPointerClick(const PointerEventData& data) {
    if (data.button == PointerButton::Primary) ActivateInputField();
}
void InputField::OnSelect() { ActivateInputField(); }
void InputField::OnDeselect() { EndEdit(false); }
void InputField::OnDisable() { EndEdit(false); }

void InputField::Update() {
    if (!_focused) return;
    // Escape is handled first, so text typed in the same frame is discarded with the rest of the
    // edit.
    if (Input::GetKeyDown(KeyCode::Escape)) {
        EndEdit(true);
        return;
    }
    if (!Input::InputString().empty()) AppendTyped(Input::InputString());
    if (Input::GetKeyDown(KeyCode::Backspace) && !_text.empty()) {
        std::string text = _text;
        PopLastCodePoint(text);
        Set(text, true);
    }
    // Comes last so that OnEndEdit carries the text typed in this same frame.
    if (Input::GetKeyDown(KeyCode::Return)) EndEdit(false);
}

void InputField::SetTextComponent(Text* text) {
    _textComponent.Set(text);
    UpdateLabels();
}
void InputField::SetPlaceholder(Graphic* placeholder) {
    _placeholder.Set(placeholder);
    UpdateLabels();
}

void InputField::UpdateLabels() {
    if (Text* label = _textComponent.Get(*this)) label->SetText(_text);
    if (Graphic* placeholder = _placeholder.Get(*this)) placeholder->SetEnabled(_text.empty());
}

void InputField::Deserialize(const nlohmann::json& data) {
    Selectable::Deserialize(data);
    _characterLimit = std::max(0, TemplateFields::Int(data, "characterLimit", _characterLimit, "InputField"));
    _validation = TemplateFields::Enum(data, "characterValidation", _validation, kValidations, "InputField");
    // The limit has to be read before this line, which cuts by it. The text is stored directly,
    // without filtering or a change event; Awake brings the labels in line.
    _text = CutToLimit(TemplateFields::String(data, "text", _text, "InputField"), _characterLimit);
    _textComponent.SetPath(TemplateFields::String(data, "textComponent", _textComponent.Path(), "InputField"));
    _placeholder.SetPath(TemplateFields::String(data, "placeholder", _placeholder.Path(), "InputField"));
}

void InputField::Serialize(nlohmann::json& out) const {
    Selectable::Serialize(out);
    out["text"] = _text;
    out["characterLimit"] = _characterLimit;
    out["characterValidation"] = TemplateFields::EnumName(_validation, kValidations);
    out["textComponent"] = _textComponent.Path();
    out["placeholder"] = _placeholder.Path();
}

std::string InputField::Describe() const { return fmt::format("input \"{}\"{}", _text, _focused ? " (editing)" : ""); }

}  // namespace engine
