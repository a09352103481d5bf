/*
 * Switches between two pickers by activating one side's objects and deactivating the other's. Both
 * tabs and the start state go through ShowIcons, which sets all four objects on each call and so
 * needs no record of the current tab. Paths come from the template, with defaults for those it
 * leaves out.
 */
#include "game/Modules/UI/Profile/AvatarSelectionPanel.h"

#include <nlohmann/json.hpp>

#include "engine/GameObject.h"
#include "engine/TemplateFields.h"
#include "engine/Transform.h"
#include "game/Modules/UI/NuboButton.h"

namespace quorlin {
namespace {
constexpr const char* kContext = "AvatarSelectionPanel";

// Accepts null, so a template without one of the parts still switches the rest.
void Show(engine::Transform* t, bool shown) {
    if (t) t->GetGameObject()->SetActive(shown);
}
}  // namespace

void AvatarSelectionPanel::Deserialize(const nlohmann::json& data) {
    using F = engine::TemplateFields;
    iconsButton.SetPath(F::String(data, "iconsButton", "Tabs/Icons", kContext));
    framesButton.SetPath(F::String(data, "framesButton", "Tabs/Frames", kContext));
    iconsPanel.SetPath(F::String(data, "iconsPanel", "Icons", kContext));
    framesPanel.SetPath(F::String(data, "framesPanel", "Frames", kContext));
    iconsButtonEnabledBackground.SetPath(F::String(data, "iconsButtonEnabledBackground", "Tabs/Icons/On", kContext));
    framesButtonEnabledBackground.SetPath(F::String(data, "framesButtonEnabledBackground", "Tabs/Frames/On", kContext));
}

void AvatarSelectionPanel::Serialize(nlohmann::json& out) const {
    out["iconsButton"] = iconsButton.Path();
    out["framesButton"] = framesButton.Path();
    out["iconsPanel"] = iconsPanel.Path();
    out["framesPanel"] = framesPanel.Path();
    out["iconsButtonEnabledBackground"] = iconsButtonEnabledBackground.Path();
    out["framesButtonEnabledBackground"] = framesButtonEnabledBackground.Path();
}

void AvatarSelectionPanel::Awake() {
    // Sets a definite start state, whichever panels the template left active.
    ShowIcons(true);
    if (NuboButton* b = iconsButton.Get(*this))
        b->AddListener(engine::WeakCall(this, [](AvatarSelectionPanel& self) { self.ShowIcons(true); }));
    if (NuboButton* b = framesButton.Get(*this))
        b->AddListener(engine::WeakCall(this, [](AvatarSelectionPanel& self) { self.ShowIcons(false); }));
}

// ShowIcons(false) hides Icons and Tabs/Icons/On and shows Frames and Tabs/Frames/On. Only the On
// mark under a tab is switched, not the tab button, so the hidden side can still be chosen.
void AvatarSelectionPanel::ShowIcons(bool icons) {
    Show(iconsPanel.Get(*this), icons);
    Show(iconsButtonEnabledBackground.Get(*this), icons);
    Show(framesPanel.Get(*this), !icons);
    Show(framesButtonEnabledBackground.Get(*this), !icons);
}

}  // namespace quorlin
