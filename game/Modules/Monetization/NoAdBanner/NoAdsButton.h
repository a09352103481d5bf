#pragma once
#include <array>

#include "engine/Component.h"
#include "engine/Event.h"
#include "game/Modules/UI/ScreenType.h"
#include "game/Modules/Utility/SceneHandler/SceneType.h"

namespace quorlin {

class NuboButton;

// The menu button that sells no-ads: it opens the subscription screen or the
// first special offer, is not interactable while one of a few full screens is
// open, and hides its whole button group once the player owns no-ads.
class NoAdsButton : public engine::Component {
public:
    static constexpr std::array<ScreenType, 4> ButtonBlockerScreens{
        ScreenType::SpecialOffer1, ScreenType::SubscriptionScreen, ScreenType::WinStreakEventScreen,
        ScreenType::WinStreakEventScreenNight};

    void ShowNoAdsSpecialOffer();
    void NoAdsSuccess();
    void OnScreenOpened(ScreenType type);
    void OnScreenClosed(ScreenType type);
    void OnSceneUnload(SceneType type);

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void SetInteractable(bool interactable);

    NuboButton* noAdsButton = nullptr;
    engine::Subscriptions _subscriptions;
};

}  // namespace quorlin
