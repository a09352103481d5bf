/*
 * Runs one cell of the avatar picker. Awake takes the cell's sibling index as its element id and
 * subscribes to avatar updates; Start draws the catalogue picture for that id and then sets the
 * tick. A click changes nothing in the cell itself: it stores the id through ProfileHelper, whose
 * update event leads back to Refresh. The previously equipped cell drops its tick by the same
 * event, so cells need not know each other.
 */
#include "game/Modules/UI/Profile/AvatarSelectionPanelItem.h"

#include <array>
#include <nlohmann/json.hpp>

#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/TemplateFields.h"
#include "engine/Transform.h"
#include "game/Modules/Art/SpriteLibrary/SpriteLibraryHelper.h"
#include "game/Modules/UI/NuboButton.h"

namespace quorlin {
namespace {
constexpr const char* kContext = "AvatarSelectionPanelItem";
// The order matches the values of AvatarElementType (Icon 0, Frame 1). Reading and writing both
// use this list.
constexpr std::array<const char*, 2> kTypes{"Icon", "Frame"};

void Show(engine::Transform* t, bool shown) {
    if (t) t->GetGameObject()->SetActive(shown);
}
}  // namespace

void AvatarSelectionPanelItem::Deserialize(const nlohmann::json& data) {
    using F = engine::TemplateFields;
    elementType = F::Enum(data, "elementType", elementType, kTypes, kContext);
    claimedFrame.SetPath(F::String(data, "claimedFrame", "", kContext));
    tickIcon.SetPath(F::String(data, "tickIcon", "Tick", kContext));
    icon.SetPath(F::String(data, "icon", "Icon", kContext));
    frame.SetPath(F::String(data, "frame", "Frame", kContext));
}

void AvatarSelectionPanelItem::Serialize(nlohmann::json& out) const {
    out["elementType"] = engine::TemplateFields::EnumName(elementType, kTypes);
    out["claimedFrame"] = claimedFrame.Path();
    out["tickIcon"] = tickIcon.Path();
    out["icon"] = icon.Path();
    out["frame"] = frame.Path();
}

void AvatarSelectionPanelItem::Awake() {
    // Read once: moving the cell among its siblings later does not change the id it draws,
    // compares and equips.
    _index = GetTransform()->GetSiblingIndex();
    _update = ProfileHelper::RegisterToAvatarUpdate(engine::WeakCall(this, &AvatarSelectionPanelItem::Refresh));
    if (auto* button = GetComponent<NuboButton>())
        button->AddListener(engine::WeakCall(this, &AvatarSelectionPanelItem::OnClick));
}

void AvatarSelectionPanelItem::Start() {
    if (elementType == AvatarElementType::Icon)
        SpriteLibraryHelper::ShowOn(icon.Get(*this),
                                    ProfileHelper::GetProfileElementSpriteForIndex(elementType, _index));
    else
        SpriteLibraryHelper::ShowOn(frame.Get(*this),
                                    ProfileHelper::GetProfileElementSpriteForIndex(elementType, _index));
    // The update event tells of changes only, so the first tick state has to be set here.
    Refresh();
}

void AvatarSelectionPanelItem::OnDestroy() { ProfileHelper::UnregisterToAvatarUpdate(_update); }

bool AvatarSelectionPanelItem::IsTicked() const {
    return ProfileHelper::GetActiveProfileElementIndex(elementType) == _index;
}

void AvatarSelectionPanelItem::Refresh() {
    const bool equipped = IsTicked();
    Show(tickIcon.Get(*this), equipped);
    // A frame cell previews its frame around the equipped icon, so that icon is redrawn on each
    // update, while its own frame picture stays as Start drew it.
    if (elementType == AvatarElementType::Frame)
        SpriteLibraryHelper::ShowOn(icon.Get(*this),
                                    ProfileHelper::GetSpriteForEquippedProfileElement(AvatarElementType::Icon));
    else
        Show(claimedFrame.Get(*this), equipped);
}

void AvatarSelectionPanelItem::OnClick() { ProfileHelper::SetEquippedProfileElement(elementType, _index); }

}  // namespace quorlin
