/*
 * Turns an input field into a name entry that reports through callbacks. Awake installs the
 * character filter and listens for the end of an edit, while Update compares the focus with that
 * of the frame before to notice a start. Init merely stores the callbacks, so it may run before or
 * after Awake, and an unset one is skipped. Saving the name is left to the callbacks.
 */
#include "game/Modules/UI/Profile/ProfileNameField.h"

#include <nlohmann/json.hpp>

#include "engine/InputField.h"
#include "engine/Log.h"
#include "engine/TemplateFields.h"
#include "game/Modules/UI/Profile/ProfileHelper.h"

namespace quorlin {

void ProfileNameField::Deserialize(const nlohmann::json& data) {
    inputField.SetPath(engine::TemplateFields::String(data, "inputField", ".", "ProfileNameField"));
}

void ProfileNameField::Serialize(nlohmann::json& out) const { out["inputField"] = inputField.Path(); }

void ProfileNameField::Awake() {
    engine::InputField* field = InputField();
    if (!field) {
        engine::Log::Error("ProfileNameField has no input field at \"" + inputField.Path() + "\"");
        return;
    }
    field->SetCharacterFilter([](const std::string&, char32_t c) { return ProfileHelper::IsCharAllowedInName(c); });
    _endEdit = field->OnEndEdit().Subscribe([this](const std::string& text) {
        // Cleared here as well as in Update, so that an edit ended and begun again between two
        // updates still counts as a new start.
        _wasFocused = false;
        if (onNameChanged) onNameChanged(text);
        if (onEndEdit) onEndEdit();
    });
}

void ProfileNameField::Init(std::function<void(const std::string&)> nameChanged, std::function<void()> endEdit,
                            std::function<void()> focus) {
    onNameChanged = std::move(nameChanged);
    onEndEdit = std::move(endEdit);
    onFocus = std::move(focus);
}

// The field tells of an edit's end, not of its start: the start is seen here.
void ProfileNameField::Update() {
    engine::InputField* field = InputField();
    const bool focused = field && field->IsFocused();
    if (focused && !_wasFocused && onFocus) onFocus();
    _wasFocused = focused;
}

}  // namespace quorlin
