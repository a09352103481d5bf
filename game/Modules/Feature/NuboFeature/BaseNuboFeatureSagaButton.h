#pragma once
#include "engine/Component.h"
#include "engine/Event.h"
#include "game/Modules/Feature/NuboFeature/NuboFeature.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace quorlin {

class BaseNuboFeature;
class NuboButton;

// A framework feature's button on the saga map. It shows while its feature
// is Enabled (as last evaluated by the feature's flow step), with a
// notification icon while the feature asks for one and a tutorial hand once,
// at the open level.
//
// Template parts: a NuboButton on its object, "NotificationIcon" and
// "TutorialHand" (both optional).
class BaseNuboFeatureSagaButton : public engine::Component {
public:
    virtual NuboFeature GetFeature() const = 0;
    virtual void OnClick() = 0;
    virtual void Prepare(bool isFeatureEnabled);
    virtual void UpdateButtonVisuals(bool isFeatureEnabled);
    virtual void OnTimeUpdate() {}
    virtual void PlayAppearAnimation() = 0;

    void UpdateButtonVisuals();
    void UpdateTutorialHand();
    bool IsTutorialHandShown() const;
    engine::Transform* GetTutorialHandTransform() const;
    engine::Transform* GetNotificationIconTransform() const;

protected:
    void Awake() override;
    void OnDestroy() override;

    BaseNuboFeature* _feature = nullptr;
    NuboButton* nuboButton = nullptr;

private:
    engine::GameObject* Part(const char* path) const;
    engine::Event<>::Handle _timer;
};

}  // namespace quorlin
