/*
 * Takes a tooltip from hidden to open to closing and back. Opening shows the object and plays its
 * clip; a press seen in Update starts the closing clip, and Update then polls until the object can
 * be hidden.
 */
#include "game/Modules/UI/Tooltip/CustomTooltipBase.h"

#include <nlohmann/json.hpp>

#include "engine/Animation.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/TemplateFields.h"

namespace quorlin {
namespace {
constexpr const char* kOpen = "CustomTooltipOpen";
constexpr const char* kClose = "CustomTooltipClose";
}  // namespace

void CustomTooltipBase::Reset() {
    _isTooltipActive = false;
    _closing = false;
    GetGameObject()->SetActive(false);
}

void CustomTooltipBase::PlayCloseAnimation() {
    engine::Animation* clips = animation.Get(*this);
    // The clip player sends no end event: the end is seen when the clip stops.
    if (clips && clips->Play(kClose)) {
        _closing = true;
        return;
    }
    // Without a player or a clip that starts, the tooltip closes at once instead of staying open.
    OnCloseAnimationComplete();
}

void CustomTooltipBase::PlayOpenAnimation() {
    // The flag stays true during the closing clip, so a request to open at that time is ignored.
    if (_isTooltipActive) return;
    _isTooltipActive = true;
    _closing = false;
    GetGameObject()->SetActive(true);
    if (engine::Animation* clips = animation.Get(*this)) clips->Play(kOpen);
}

void CustomTooltipBase::OnCloseAnimationComplete() {
    _isTooltipActive = false;
    _closing = false;
    GetGameObject()->SetActive(false);
}

void CustomTooltipBase::Update() {
    // Handled before the press check, so pressing again cannot restart the closing clip.
    if (_closing) {
        engine::Animation* clips = animation.Get(*this);
        if (!clips || !clips->IsPlaying(kClose)) OnCloseAnimationComplete();
        return;
    }
    if (_isTooltipActive && engine::Input::GetPointerDown()) PlayCloseAnimation();
}

void CustomTooltipBase::Deserialize(const nlohmann::json& data) {
    animation.SetPath(engine::TemplateFields::String(data, "animation", ".", "CustomTooltipBase"));
}

void CustomTooltipBase::Serialize(nlohmann::json& out) const { out["animation"] = animation.Path(); }

}  // namespace quorlin
