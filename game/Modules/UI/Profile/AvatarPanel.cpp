/*
 * Ties the pencil button to the name field: a tap activates the field, and the field's callbacks
 * store the name and switch the pencil off and on. Awake wires this once, while OnEnable refreshes
 * the shown name each time. The children are looked up through paths from the template, and a
 * missing one just leaves its part unwired.
 */
#include "game/Modules/UI/Profile/AvatarPanel.h"

#include <nlohmann/json.hpp>

#include "engine/InputField.h"
#include "engine/TemplateFields.h"
#include "engine/Tween.h"
#include "game/Modules/UI/NuboButton.h"
#include "game/Modules/UI/Profile/ProfileHelper.h"
#include "game/Modules/UI/Profile/ProfileNameField.h"
#include "game/Modules/Utility/Persistence/PersistenceManager.h"

namespace quorlin {
namespace {
constexpr const char* kContext = "AvatarPanel";
}

void AvatarPanel::Deserialize(const nlohmann::json& data) {
    using F = engine::TemplateFields;
    // The defaults of nameInputField and profileNameField are the same path: one child is expected
    // to carry both components.
    nameChangeButton.SetPath(F::String(data, "nameChangeButton", "NameChangeButton", kContext));
    nameInputField.SetPath(F::String(data, "nameInputField", "NameField", kContext));
    profileNameField.SetPath(F::String(data, "profileNameField", "NameField", kContext));
}

void AvatarPanel::Serialize(nlohmann::json& out) const {
    out["nameChangeButton"] = nameChangeButton.Path();
    out["nameInputField"] = nameInputField.Path();
    out["profileNameField"] = profileNameField.Path();
}

void AvatarPanel::Awake() {
    if (NuboButton* button = nameChangeButton.Get(*this))
        button->AddListener(engine::WeakCall(this, [](AvatarPanel& self) {
            if (engine::InputField* field = self.nameInputField.Get(self)) field->ActivateInputField();
        }));
    if (ProfileNameField* field = profileNameField.Get(*this))
        field->Init(
            [](const std::string& name) { PersistenceManager::Set(ProfileHelper::PersistedTypes::PlayerName, name); },
            engine::WeakCall(this,
                             [](AvatarPanel& self) {
                                 // The pencil comes back a moment later, so the tap that
                                 // ended the edit does not start the next one.
                                 engine::Tweens::DelayedCall(1.0f, engine::WeakCall(&self, [](AvatarPanel& p) {
                                                                 // Wrapped anew for the delay, as the panel can be
                                                                 // gone by the time it ends.
                                                                 p.SetButtonInteractable(true);
                                                             }));
                             }),
            engine::WeakCall(this, [](AvatarPanel& self) { self.SetButtonInteractable(false); }));
}

void AvatarPanel::OnEnable() {
    // Set without notification, so that filling the field does not pass for a change by the
    // player.
    if (engine::InputField* field = nameInputField.Get(*this))
        field->SetTextWithoutNotify(ProfileHelper::GetPlayerName());
}

// Goes through the button's own flag, so the pencil also plays its disabled or normal look.
void AvatarPanel::SetButtonInteractable(bool interactable) {
    if (NuboButton* button = nameChangeButton.Get(*this)) button->SetInteractable(interactable);
}

}  // namespace quorlin
