/*
 * Runs the profile popup. PrepareOnce wires the buttons; Prepare puts the view back to its opening
 * state and notes the name, icon and frame at that moment. The settings panel and the icon and
 * frame panel take turns: the change button swaps them, and the next Prepare swaps them back.
 * HideScreen compares the current profile with the noted one, sends an analytics event if they
 * differ and then lets BaseScreen close the screen.
 */
#include "game/Modules/UI/Profile/ProfileScreen.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/GameObject.h"
#include "engine/TemplateFields.h"
#include "engine/Text.h"
#include "engine/Transform.h"
#include "game/Modules/Analytics/AnalyticsEventTypes.h"
#include "game/Modules/Analytics/AnalyticsManager.h"
#include "game/Modules/Analytics/SegmentationHelper.h"
#include "game/Modules/UI/NuboButton.h"
#include "game/Modules/UI/Profile/ProfileHelper.h"
#include "game/Modules/UI/ScreenManager.h"
#include "game/Modules/Utility/Backend/NuboIdHelper.h"
#include "game/Modules/Utility/Level/LevelHelper.h"
#include "game/Modules/Utility/Version/VersionHelper.h"

namespace quorlin {
namespace {
constexpr const char* kContext = "ProfileScreen";

// The store's version name of this release.
constexpr const char* kApplicationVersion = "1.0";

// A/B tests are not part of this build yet; these are their answers
// without an A/B document.
std::string ActiveABVariant() { return "-2"; }
std::string ABStatusString() { return "-2:-2:-2:0:-2"; }

bool IsPayer() { return SegmentationHelper::GetPlayerSegment(SegmentGroup::IAP).Segment == PlayerSegment::Payer; }

// Takes the base class so that the Transform and Text references can share it; a null one is
// skipped.
void Show(engine::Component* c, bool shown) {
    if (c) c->GetGameObject()->SetActive(shown);
}
}  // namespace

void ProfileScreen::Deserialize(const nlohmann::json& data) {
    using F = engine::TemplateFields;
    backButton.SetPath(F::String(data, "backButton", "Panel/BackButton", kContext));
    abInfoButton.SetPath(F::String(data, "abInfoButton", "Panel/InfoButton", kContext));
    privacySettingsButton.SetPath(F::String(data, "privacySettingsButton", "Panel/Settings/PrivacyButton", kContext));
    avatarChangeButton.SetPath(F::String(data, "avatarChangeButton", "Panel/Avatar/ChangeButton", kContext));
    avatarChangeButtonIcon.SetPath(
        F::String(data, "avatarChangeButtonIcon", "Panel/Avatar/ChangeButton/Pencil", kContext));
    settingsPanel.SetPath(F::String(data, "settingsPanel", "Panel/Settings", kContext));
    iconAndFramePanel.SetPath(F::String(data, "iconAndFramePanel", "Panel/IconAndFrame", kContext));
    profileInfoText.SetPath(F::String(data, "profileInfoText", "Panel/Info", kContext));
    abInfoText.SetPath(F::String(data, "abInfoText", "Panel/ABInfo", kContext));
}

void ProfileScreen::Serialize(nlohmann::json& out) const {
    out["backButton"] = backButton.Path();
    out["abInfoButton"] = abInfoButton.Path();
    out["privacySettingsButton"] = privacySettingsButton.Path();
    out["avatarChangeButton"] = avatarChangeButton.Path();
    out["avatarChangeButtonIcon"] = avatarChangeButtonIcon.Path();
    out["settingsPanel"] = settingsPanel.Path();
    out["iconAndFramePanel"] = iconAndFramePanel.Path();
    out["profileInfoText"] = profileInfoText.Path();
    out["abInfoText"] = abInfoText.Path();
}

// Nothing here removes a listener, so a second run would double each action: the info button would
// count 2 per tap and show the A/B line on the second tap.
void ProfileScreen::PrepareOnce() {
    if (NuboButton* b = backButton.Get(*this))
        b->AddListener(engine::WeakCall(this, [](ProfileScreen& self) { self.HideScreen(); }));
    if (NuboButton* b = abInfoButton.Get(*this))
        b->AddListener(engine::WeakCall(this, &ProfileScreen::OnAbInfoButtonClick));
    if (NuboButton* b = privacySettingsButton.Get(*this))
        b->AddListener([] { ScreenManager::ShowScreen(ScreenType::PrivacySettingsScreen); });
    if (NuboButton* b = avatarChangeButton.Get(*this))
        b->AddListener(engine::WeakCall(this, &ProfileScreen::ShowAvatarChoice));
}

// For level 12, a player who is not a payer and version 34, the part after the line break reads "
// AND Level : 12 v1.0--2-p0-b34". The double dash is the separator followed by the minus sign of
// variant -2.
std::string ProfileScreen::InfoLine() {
    return fmt::format("User ID : {0}\n {1} Level : {2} v{3}-{4}-p{5}-b{6}", NuboIdHelper::GetID(), "AND",
                       LevelHelper::GetLevelIndex(), kApplicationVersion, ActiveABVariant(), IsPayer() ? 1 : 0,
                       VersionHelper::Version());
}

void ProfileScreen::Prepare(const std::shared_ptr<BaseScreenParameters>& parameters) {
    BaseScreen::Prepare(parameters);
    // The count starts again with each opening, so the three taps must fall within one showing.
    _abInfoTapCount = 0;
    Show(abInfoText.Get(*this), false);
    if (engine::Text* info = profileInfoText.Get(*this)) info->SetText(InfoLine());
    // Undoes ShowAvatarChoice, which may have left the other panel open at the last showing.
    Show(settingsPanel.Get(*this), true);
    Show(iconAndFramePanel.Get(*this), false);
    Show(avatarChangeButtonIcon.Get(*this), true);
    // Noted for HideScreen. GetPlayerName also creates a missing name, so a random name given here
    // is already part of the starting state and does not count as a change.
    initialName = ProfileHelper::GetPlayerName();
    initialIcon = ProfileHelper::GetActiveProfileElementIndex(AvatarElementType::Icon);
    initialFrame = ProfileHelper::GetActiveProfileElementIndex(AvatarElementType::Frame);
}

void ProfileScreen::ShowAvatarChoice() {
    Show(settingsPanel.Get(*this), false);
    Show(iconAndFramePanel.Get(*this), true);
    Show(avatarChangeButtonIcon.Get(*this), false);
}

void ProfileScreen::OnAbInfoButtonClick() {
    // Taps 1 and 2 end here; the third shows the line, and further taps just set the same text
    // again.
    if (++_abInfoTapCount < 3) return;
    if (engine::Text* text = abInfoText.Get(*this)) {
        text->SetText(ABStatusString());
        Show(text, true);
    }
}

void ProfileScreen::HideScreen(const std::string& source) {
    // An inactive screen has no current starting values: before the first Prepare the ids are 0
    // and 0, which would differ from the default icon 6 and frame 2 and report a change nobody
    // made.
    if (isScreenActive) {
        const std::string name = ProfileHelper::GetPlayerName();
        const int icon = ProfileHelper::GetActiveProfileElementIndex(AvatarElementType::Icon);
        const int frame = ProfileHelper::GetActiveProfileElementIndex(AvatarElementType::Frame);
        // Only the end result counts: going from icon 6 to 3 and back to 6 sends nothing, while
        // changing name and frame together sends one event with all three values.
        if (name != initialName || icon != initialIcon || frame != initialFrame)
            AnalyticsManager::SendEvent(AnalyticsEventTypes::ProfileChange, {{"profile_name", name},
                                                                             {"profile_icon", std::to_string(icon)},
                                                                             {"profile_frame", std::to_string(frame)}});
    }
    BaseScreen::HideScreen(source);
}

}  // namespace quorlin
