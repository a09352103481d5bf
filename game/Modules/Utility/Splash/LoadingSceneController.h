#pragma once
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Tween.h"
#include "game/Modules/Utility/Splash/LoadingSceneData.h"

namespace engine {
class CanvasGroup;
class GameObject;
class Image;
class Slider;
}  // namespace engine

namespace quorlin {

// The loading screen: the studio logo, then the slider following the
// start-up graph, then the first real scene (Game for players before the
// saga starts, else Menu). Its template's parts: "LoadingScreen" (the
// screen), "LoadingScreen/Slider" (the slider),
// "LogoOverlay" (the logo overlay with its canvas group) and "LogoOverlay/Logo".
class LoadingSceneController : public engine::Component {
public:
    static constexpr bool NuboLogoEnabled() { return LoadingSceneData::IsNuboLogoEnabled; }
    static constexpr const char* SourceName = "Loading Scene Controller";

    // Starts the loading; without internet it waits behind the connection
    // popup, whose continue starts it again.
    void Initialize();

    // The slider's value 0..1.
    float GetProgress() const;
    bool IsSplashEnded() const { return _splashEnded; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void PlayLogoAnimation();
    void OnInitializerProgress(float progress);
    void OnInitializerComplete();

    engine::Slider* _progressSlider = nullptr;
    engine::GameObject* _splashScreen = nullptr;
    engine::CanvasGroup* _splashCanvasGroup = nullptr;
    engine::Image* _splashLogo = nullptr;
    bool _splashEnded = false;
    engine::Tween _sliderTween;
    float _lastProgress = 0;
    bool _isInitializationCompleted = false;
    bool _graphStarted = false;
    engine::Event<float>::Handle _progressSubscription;
};

}  // namespace quorlin
