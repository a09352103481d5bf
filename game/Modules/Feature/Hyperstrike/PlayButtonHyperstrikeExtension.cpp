/*
 * Decides in Start how the button is lit. Normally the effects just follow IsHyperstrikeActive;
 * after a win that leaves the streak at its target they stay dark until the helper's
 * activation-screen event runs OnActivationScreenClosed.
 */
#include "game/Modules/Feature/Hyperstrike/PlayButtonHyperstrikeExtension.h"

#include "engine/Animation.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Transform.h"
#include "game/Modules/Feature/Hyperstrike/HyperstrikeHelper.h"
#include "game/Modules/Utility/SceneHandler/SceneHandler.h"
#include "game/Modules/Utility/SceneHandler/SceneLoadParametersKeys.h"

namespace quorlin {
namespace {
// Switches the children and leaves the parent object as it is; a template without that path is
// left alone.
void ShowChildren(engine::Transform* root, const char* path, bool shown) {
    engine::Transform* parent = root->Find(path);
    if (!parent) return;
    for (size_t i = 0; i < parent->ChildCount(); ++i) parent->GetChild(i)->GetGameObject()->SetActive(shown);
}
}  // namespace

void PlayButtonHyperstrikeExtension::ShowEffects(bool shown) { ShowChildren(GetTransform(), "Effects", shown); }
void PlayButtonHyperstrikeExtension::ShowActivationEffects(bool shown) {
    ShowChildren(GetTransform(), "ActivationEffects", shown);
}

void PlayButtonHyperstrikeExtension::Start() {
    ShowActivationEffects(false);
    const bool afterWin = SceneHandler::GetSceneLoadParameter<bool>(SceneLoadParametersKeys::AfterWin, false);
    // Both conditions are needed: a full streak without the AfterWin parameter has no activation
    // screen to wait for and takes the plain path below.
    if (afterWin && HyperstrikeHelper::CurrentStreak() == HyperstrikeHelper::TargetStreak()) {
        ShowEffects(false);
        _activationClosed = HyperstrikeHelper::OnActivationScreenClosed().Subscribe(
            engine::WeakCall(this, &PlayButtonHyperstrikeExtension::OnActivationScreenClosed));
        return;
    }
    ShowEffects(HyperstrikeHelper::IsHyperstrikeActive());
}

void PlayButtonHyperstrikeExtension::OnActivationScreenClosed() {
    ShowEffects(true);
    ShowActivationEffects(true);
    if (auto* animation = GetComponent<engine::Animation>()) animation->Play();
}

// Ends the wait if the button goes before the activation screen closes.
void PlayButtonHyperstrikeExtension::OnDestroy() { _activationClosed.Reset(); }

}  // namespace quorlin
