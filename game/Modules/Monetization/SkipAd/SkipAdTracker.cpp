/*
 * Switches a button between its ticket look and its advertisement look as the inventory count
 * changes. Enabling the component registers an inventory tracker, a click removes it for the
 * length of the animation, and a delayed call registers it again. The flag _isAnimating decides
 * which of the two, OnEnable or the delayed call, registers. Callbacks hold a tracked reference
 * and do nothing once the component is gone.
 */
#include "game/Modules/Monetization/SkipAd/SkipAdTracker.h"

#include <nlohmann/json.hpp>

#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/TemplateFields.h"
#include "engine/Tween.h"

namespace quorlin {
namespace {
void SetLookActive(engine::Transform* look, bool active) {
    if (look) look->GetGameObject()->SetActive(active);
}
}  // namespace

void SkipAdTracker::Deserialize(const nlohmann::json& data) {
    using F = engine::TemplateFields;
    constexpr const char* c = "SkipAdTracker";
    const int value = F::Int(data, "itemType", static_cast<int>(type), c);
    // An invalid number is logged and leaves the type as it was; the child paths are still read.
    if (InventoryItemTypes::IsValid(value))
        type = static_cast<InventoryItemType>(value);
    else
        engine::Log::Error("SkipAdTracker: unknown type " + std::to_string(value));
    _adLook.SetPath(F::String(data, "adLook", "", c));
    _ticketLook.SetPath(F::String(data, "ticketLook", "", c));
    skipAdAnimator.SetPath(F::String(data, "skipAdAnimator", "", c));
    _nuboButton.SetPath(F::String(data, "nuboButton", "", c));
}

void SkipAdTracker::Serialize(nlohmann::json& out) const {
    out["itemType"] = static_cast<int>(type);
    out["adLook"] = _adLook.Path();
    out["ticketLook"] = _ticketLook.Path();
    out["skipAdAnimator"] = skipAdAnimator.Path();
    out["nuboButton"] = _nuboButton.Path();
}

void SkipAdTracker::Awake() {
    engine::Tracked<SkipAdTracker> self(this);
    auto click = [self] {
        if (auto* s = self.Get()) s->OnClick();
    };
    // The plain button is looked up only when no NuboButton is found, so a click never arrives
    // from both.
    if (NuboButton* button = _nuboButton.Get(*this)) {
        _listener = button->AddListener(click);
    } else if (auto* plain = GetComponent<engine::Button>()) {
        _plainClick = plain->OnClick().Subscribe(click);
    } else {
        engine::Log::Error("SkipAdTracker on " + GetName() + " has no button to follow");
    }
    if (!_ticketLook.Get(*this)) engine::Log::Error("SkipAdTracker on " + GetName() + " has no ticket look");
}

void SkipAdTracker::OnEnable() {
    // During the animation the delayed call of OnClick registers instead; a tracker added here
    // could change the look too early.
    if (!_isAnimating) Track();
}

void SkipAdTracker::OnDisable() { InventoryHelper::RemoveTracker(type, _tracker); }

void SkipAdTracker::OnDestroy() {
    if (NuboButton* button = _nuboButton.Get(*this); button && _listener) button->RemoveListener(_listener);
    _plainClick.Reset();
}

void SkipAdTracker::Track() {
    engine::Tracked<SkipAdTracker> self(this);
    _tracker = InventoryHelper::RegisterTracker(type, [self](int count) {
        if (auto* s = self.Get()) s->ShowLook(count);
    });
}

void SkipAdTracker::ShowLook(int count) {
    const bool ticket = count > 0;
    SetLookActive(_ticketLook.Get(*this), ticket);
    SetLookActive(_adLook.Get(*this), !ticket);
}

void SkipAdTracker::OnClick() {
    // Further clicks within the 1.16 s are ignored, so only one delayed call is pending at a time.
    if (_isAnimating) return;
    _isAnimating = true;
    // The look stays as it is while the ticket is being spent.
    InventoryHelper::RemoveTracker(type, _tracker);
    if (engine::Animator* animator = skipAdAnimator.Get(*this); animator && animator->HasState(SKIP_AD_ANIMATION_NAME))
        animator->Play(SKIP_AD_ANIMATION_NAME);
    engine::Tracked<SkipAdTracker> self(this);
    // The wait runs even without an animator or the named state, so the look is held equally long.
    engine::Tweens::DelayedCall(SKIP_AD_ANIM_DURATION, [self] {
        SkipAdTracker* s = self.Get();
        if (!s) return;
        s->_isAnimating = false;
        // An object inactive by now is left to its next OnEnable, which registers because the flag
        // is already cleared.
        if (s->GetGameObject()->ActiveInHierarchy()) s->Track();
    });
}

}  // namespace quorlin
