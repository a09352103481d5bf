#pragma once
#include <string>

#include "engine/ChildRef.h"
#include "engine/Text.h"
#include "engine/Transform.h"
#include "game/Modules/UI/BaseScreen.h"

namespace quorlin {

class NuboButton;

// The player's profile: name, avatar and frame, privacy settings, the user
// id to copy and a diagnostic line (three taps on the info button add the
// A/B line). Closing it reports a changed profile once.
//   {"type": "ProfileScreen", "backButton": "Panel/BackButton", "abInfoButton": "Panel/InfoButton",
//    "privacySettingsButton": "Panel/Settings/PrivacyButton", "avatarChangeButton": "Panel/Avatar/ChangeButton",
//    "avatarChangeButtonIcon": "Panel/Avatar/ChangeButton/Pencil", "settingsPanel": "Panel/Settings",
//    "iconAndFramePanel": "Panel/IconAndFrame", "profileInfoText": "Panel/Info", "abInfoText": "Panel/ABInfo"}
class ProfileScreen : public BaseScreen {
public:
    void PrepareOnce() override;
    void Prepare(const std::shared_ptr<BaseScreenParameters>& parameters) override;
    using BaseScreen::HideScreen;
    void HideScreen(const std::string& source) override;
    void OnAbInfoButtonClick();

    // "User ID : {0}\n {1} Level : {2} v{3}-{4}-p{5}-b{6}"
    static std::string InfoLine();

    void Deserialize(const nlohmann::json& data) override;
    void Serialize(nlohmann::json& out) const override;

private:
    void ShowAvatarChoice();

    engine::ChildRef<NuboButton> backButton;
    engine::ChildRef<NuboButton> abInfoButton;
    engine::ChildRef<NuboButton> privacySettingsButton;
    engine::ChildRef<NuboButton> avatarChangeButton;
    engine::ChildRef<engine::Transform> avatarChangeButtonIcon;
    engine::ChildRef<engine::Transform> settingsPanel;
    engine::ChildRef<engine::Transform> iconAndFramePanel;
    engine::ChildRef<engine::Text> profileInfoText;
    engine::ChildRef<engine::Text> abInfoText;

    int _abInfoTapCount = 0;
    std::string initialName;
    int initialIcon = 0;
    int initialFrame = 0;
};

}  // namespace quorlin
