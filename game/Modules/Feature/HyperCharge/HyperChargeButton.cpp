/*
 * Opens the hyper charge screen on a click and plays the progress animation when the helper
 * announces one. Awake binds both events, or destroys the object when the feature is off; Start
 * prepares the visual, and OnDestroy lets go of the bindings. The helper's start event is answered
 * with its completion event, at once when there is no visual to play.
 */
#include "game/Modules/Feature/HyperCharge/HyperChargeButton.h"

#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/TemplateFields.h"
#include "game/Modules/Feature/HyperCharge/HyperChargeHelper.h"
#include "game/Modules/Feature/HyperCharge/HyperChargeProgressVisual.h"
#include "game/Modules/UI/ScreenManager.h"
#include "game/Modules/Utility/SceneHandler/SceneHandler.h"
#include "game/Modules/Utility/SceneHandler/SceneLoadParametersKeys.h"

namespace quorlin {

void HyperChargeButton::Deserialize(const nlohmann::json& data) {
    Component::Deserialize(data);
    progressVisual.SetPath(engine::TemplateFields::String(data, "progressVisual", "", "HyperChargeButton"));
}

void HyperChargeButton::Serialize(nlohmann::json& out) const {
    Component::Serialize(out);
    out["progressVisual"] = progressVisual.Path();
}

HyperChargeProgressVisual* HyperChargeButton::ProgressVisual() const { return progressVisual.Get(*this); }

void HyperChargeButton::Awake() {
    if (!HyperChargeHelper::IsEnable()) {
        engine::GameObject::Destroy(GetGameObject());
        return;
    }
    if (NuboButton* button = GetComponent<NuboButton>()) {
        _listener = button->AddListener(engine::WeakCall(this, &HyperChargeButton::OnButtonClicked));
        // _listener means something only once this is set; OnDestroy checks it because Awake may
        // have returned early or found no NuboButton.
        _bound = true;
    }
    _animationStart = HyperChargeHelper::OnProgressAnimationStart().Subscribe(
        engine::WeakCall(this, &HyperChargeButton::OnProgressAnimationStart));
}

void HyperChargeButton::Start() {
    // Asked again so that a button Awake has given up on does not prepare a visual that is going
    // away.
    if (!HyperChargeHelper::IsEnable()) return;
    if (HyperChargeProgressVisual* visual = ProgressVisual())
        visual->PrepareForButton(SceneHandler::GetSceneLoadParameter<bool>(SceneLoadParametersKeys::AfterWin, false));
}

void HyperChargeButton::OnButtonClicked() { ScreenManager::ShowScreen(ScreenType::HyperChargeScreen, "", "button"); }

void HyperChargeButton::OnProgressAnimationStart() {
    HyperChargeProgressVisual* visual = ProgressVisual();
    if (!visual) {
        // Nothing to animate: the waiting step goes on now.
        HyperChargeHelper::RaiseProgressAnimationComplete();
        return;
    }
    // The completion is raised from the visual's callback, so the waiting step is tied to the
    // animation and not to this call returning.
    visual->PlayProgressAnimation([] { HyperChargeHelper::RaiseProgressAnimationComplete(); });
}

void HyperChargeButton::OnDestroy() {
    if (NuboButton* button = GetComponent<NuboButton>(); button && _bound) button->RemoveListener(_listener);
    _animationStart.Reset();
}

}  // namespace quorlin
