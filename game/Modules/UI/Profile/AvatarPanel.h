#pragma once
#include "engine/ChildRef.h"
#include "engine/Component.h"
#include "engine/InputField.h"

namespace quorlin {

class NuboButton;
class ProfileNameField;

// The name part of the profile: the field shows the player's name, the
// pencil button starts an edit, and the end of an edit stores the name.
//   {"type": "AvatarPanel", "nameChangeButton": "NameChangeButton", "nameInputField": "NameField",
//    "profileNameField": "NameField"}
class AvatarPanel : public engine::Component {
public:
    void Deserialize(const nlohmann::json& data) override;
    void Serialize(nlohmann::json& out) const override;

protected:
    void Awake() override;
    void OnEnable() override;

private:
    void SetButtonInteractable(bool interactable);

    engine::ChildRef<NuboButton> nameChangeButton;
    engine::ChildRef<engine::InputField> nameInputField;
    engine::ChildRef<ProfileNameField> profileNameField;
};

}  // namespace quorlin
