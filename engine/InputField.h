#pragma once
#include <functional>
#include <string>

#include "engine/ChildRef.h"
#include "engine/Event.h"
#include "engine/PointerHandlers.h"
#include "engine/Selectable.h"
#include "engine/Text.h"

namespace engine {

// A one-line text entry. A press on it starts editing (it becomes the event
// system's selected element); typed text is filtered and appended, Backspace
// removes the last character, Return ends the edit, Escape ends it and puts
// back the text it started with. Ending the edit, also by a press elsewhere,
// raises OnEndEdit once.
class InputField : public Selectable, public IPointerClickHandler, public ISelectHandler, public IDeselectHandler {
public:
    enum class CharacterValidation { None, Integer, Decimal, Alphanumeric, Name, EmailAddress };
    // Decides whether a character may be added to the current text.
    using CharacterFilter = std::function<bool(const std::string& text, char32_t character)>;

    const std::string& GetText() const { return _text; }
    // Sets the text as given (not filtered), cut to the character limit;
    // raises OnValueChanged when it changes.
    void SetText(const std::string& text);
    void SetTextWithoutNotify(const std::string& text);
    int GetCharacterLimit() const { return _characterLimit; }  // 0: no limit
    void SetCharacterLimit(int limit);
    CharacterValidation GetCharacterValidation() const { return _validation; }
    void SetCharacterValidation(CharacterValidation v) { _validation = v; }
    // An extra filter applied after the validation.
    void SetCharacterFilter(CharacterFilter filter) { _filter = std::move(filter); }

    bool IsFocused() const { return _focused; }
    void ActivateInputField();
    void DeactivateInputField();

    // The label that shows the text and the one shown while it is empty.
    void SetTextComponent(Text* text);
    void SetPlaceholder(Graphic* placeholder);
    Text* GetTextComponent() const { return _textComponent.Get(*this); }

    Event<const std::string&>& OnValueChanged() { return _changed; }
    Event<const std::string&>& OnEndEdit() { return _endEdit; }

    // Types a piece of text as if the player had typed it (filtered).
    void AppendTyped(const std::string& utf8);
    bool Accepts(const std::string& text, char32_t c) const;

    void OnPointerClick(const PointerEventData& data) override;
    void OnSelect() override;
    void OnDeselect() override;

    // {"text", "characterLimit", "characterValidation", "textComponent": path, "placeholder": path, "interactable"}
    void Deserialize(const nlohmann::json& data) override;
    void Serialize(nlohmann::json& out) const override;
    std::string Describe() const override;

protected:
    void Awake() override { UpdateLabels(); }
    void Update() override;
    void OnDisable() override;

private:
    void Set(const std::string& text, bool notify);
    void EndEdit(bool cancelled);
    void UpdateLabels();

    std::string _text;
    std::string _textAtStart;
    int _characterLimit = 0;
    CharacterValidation _validation = CharacterValidation::None;
    CharacterFilter _filter;
    bool _focused = false;
    ChildRef<Text> _textComponent;
    ChildRef<Graphic> _placeholder;
    Event<const std::string&> _changed, _endEdit;
};

}  // namespace engine
