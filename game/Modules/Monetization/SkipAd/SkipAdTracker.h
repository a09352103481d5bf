#pragma once
#include "engine/Animator.h"
#include "engine/ChildRef.h"
#include "engine/Component.h"
#include "game/Modules/UI/NuboButton.h"
#include "game/Modules/Utility/Inventory/InventoryHelper.h"

namespace quorlin {

// On a rewarded-advertisement button: while the player holds a skip-ad
// ticket the button shows the ticket look instead of the advertisement look.
// A click plays the ticket's disappear animation and keeps the look still
// until it has ended.
// Template fields (child paths): {"itemType" (inventory item number; "type" names the component),
// "adLook" (optional), "ticketLook", "skipAdAnimator", "nuboButton" (optional:
// the plain button of the same object when absent)}.
class SkipAdTracker : public engine::Component {
public:
    static constexpr const char* SKIP_AD_ANIMATION_NAME = "SkipAdTicketDissapear";
    static constexpr float SKIP_AD_ANIM_DURATION = 1.16f;

    InventoryItemType type = InventoryItemType::SkipAdTicket;

    void OnClick();
    bool IsAnimating() const { return _isAnimating; }

    void Deserialize(const nlohmann::json& data) override;
    void Serialize(nlohmann::json& out) const override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Track();
    void ShowLook(int count);

    engine::ChildRef<engine::Transform> _adLook;
    engine::ChildRef<engine::Transform> _ticketLook;
    engine::ChildRef<engine::Animator> skipAdAnimator;
    engine::ChildRef<NuboButton> _nuboButton;
    bool _isAnimating = false;
    InventoryHelper::TrackerHandle _tracker;
    NuboButton::ListenerId _listener = 0;
    engine::Event<>::Handle _plainClick;
};

}  // namespace quorlin
