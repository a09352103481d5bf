/*
 * Drives the loading screen from the network check to the request for the first real scene.
 * Initialize starts the start-up graph once and plays the logo. Progress reports are stored until
 * the logo ends and then move the slider; the graph's completion fills the slider and calls
 * SceneHandler. The logo sequence and the slider tweens carry this component as their target, so
 * OnDestroy can cancel them together.
 */
#include "game/Modules/Utility/Splash/LoadingSceneController.h"

#include <memory>

#include "engine/CanvasGroup.h"
#include "engine/Color.h"
#include "engine/Device.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Slider.h"
#include "engine/Transform.h"
#include "engine/TweenShortcuts.h"
#include "game/Game/ChildComponent.h"
#include "game/Modules/UI/ConnectionProblemsScreenParameters.h"
#include "game/Modules/UI/ScreenManager.h"
#include "game/Modules/Utility/Config/ConfigSystem.h"
#include "game/Modules/Utility/Initializer/Initializer.h"
#include "game/Modules/Utility/Level/LevelHelper.h"
#include "game/Modules/Utility/SceneHandler/SceneHandler.h"
#include "game/Modules/Utility/Splash/InitialAnalyticsEvents.h"
#include "game/Modules/Utils/NuboLogHandler.h"

namespace quorlin {

void LoadingSceneController::Awake() {
    engine::Transform* screen = GetTransform()->Find("LoadingScreen");
    _splashScreen = screen ? screen->GetGameObject() : nullptr;
    _progressSlider = ChildComponent<engine::Slider>(*this, "LoadingScreen/Slider");
    _splashCanvasGroup = ChildComponent<engine::CanvasGroup>(*this, "LogoOverlay");
    _splashLogo = ChildComponent<engine::Image>(*this, "LogoOverlay/Logo");
    // A missing part is survivable: later uses sit behind null checks, and without a slider
    // completion goes straight to the next scene.
    if (!_splashScreen || !_progressSlider || !_splashCanvasGroup || !_splashLogo)
        engine::Log::Error("LoadingSceneController: its template lacks a part; the loading screen shows less");
}

void LoadingSceneController::OnDestroy() {
    engine::Tweens::Kill(this);
    _progressSubscription = {};
}

float LoadingSceneController::GetProgress() const { return _progressSlider ? _progressSlider->GetValue() : 0; }

void LoadingSceneController::Initialize() {
    NuboLogHandler::Init();
    InitialAnalyticsEvents::Init();
    engine::Device::SetTargetFrameRate(60);
    if (_splashScreen) _splashScreen->SetActive(true);

    // Returns before the graph or the logo starts; the popup's continue calls Initialize again,
    // which repeats this check.
    if (engine::Device::InternetReachability() == engine::NetworkReachability::NotReachable) {
        engine::Log::Error("No internet connection");
        if (_splashScreen) _splashScreen->SetActive(false);
        ScreenManager::ShowScreen(ScreenType::ConnectionProblemsScreenInitial,
                                  std::make_shared<ConnectionProblemsScreenParameters>(
                                      engine::WeakCall(this, &LoadingSceneController::Initialize)));
        return;
    }

    // Handlers are registered ahead of Initializer::Initialize, so reports made during that call
    // are received; the flag keeps a repeated Initialize from registering them twice.
    if (!_graphStarted) {
        _graphStarted = true;
        Initializer::RegisterHolderInitializationComplete(
            engine::WeakCall(this, &LoadingSceneController::OnInitializerComplete));
        _progressSubscription =
            Initializer::OnInitializerProgress().Subscribe([this](float p) { OnInitializerProgress(p); });
        Initializer::Initialize([] {});
    }

    if (NuboLogoEnabled() && _splashCanvasGroup && _splashLogo) {
        _splashCanvasGroup->GetGameObject()->SetActive(true);
        PlayLogoAnimation();
    } else {
        if (_splashCanvasGroup) _splashCanvasGroup->GetGameObject()->SetActive(false);
        _splashEnded = true;
    }
}

// Timeline in seconds: the logo fades in from 0 to 0.3 and grows by 0.05 per axis from 0.5 to 1.5,
// then the appended overlay fade runs from 1.5 to 2.0 and the callback follows. The caller has
// checked both pointers.
void LoadingSceneController::PlayLogoAnimation() {
    _splashLogo->SetColor(engine::Color::White().WithAlpha(0));
    engine::Transform* logo = _splashLogo->GetTransform();
    const engine::Vector3 grown = logo->GetLocalScale() + engine::Vector3{0.05f, 0.05f, 0.05f};
    engine::Sequence sequence = engine::Tweens::NewSequence();
    sequence.Insert(0, engine::Tweens::Fade(_splashLogo, 1, 0.3f));
    sequence.Insert(0.5f, engine::Tweens::Scale(logo, grown, 1.0f));
    sequence.Append(engine::Tweens::Fade(_splashCanvasGroup, 0, 0.5f));
    sequence.AppendCallback([this] {
        _splashCanvasGroup->GetGameObject()->SetActive(false);
        _splashEnded = true;
        // Reports that came during the logo were only stored; replaying the last one lets the
        // slider catch up without waiting for another.
        OnInitializerProgress(_lastProgress);
    });
    sequence.SetTarget(this);
}

void LoadingSceneController::OnInitializerProgress(float progress) {
    _lastProgress = progress;
    // After completion a late report, or the replay at the logo's end, must not replace the final
    // tween whose end loads the next scene.
    if (_isInitializationCompleted || !_splashEnded || !_progressSlider) return;
    _sliderTween.Kill();
    _sliderTween = engine::Tweens::Value(_progressSlider, progress, engine::Random::Range(0.7f, 1.3f))
                       .SetEase(engine::Ease::Linear)
                       .SetTarget(this);
}

void LoadingSceneController::OnInitializerComplete() {
    _isInitializationCompleted = true;
    _sliderTween.Kill();
    auto loadNext = [] {
        // With SagaStartLevel at 10, level 9 goes to Game and level 10 to Menu.
        const SceneType next = LevelHelper::GetLevelIndex() < ConfigSystem::GetInt(ConfigKey::SagaStartLevel)
                                   ? SceneType::Game
                                   : SceneType::Menu;
        // The true allows a fade, but SceneHandler fades only between Menu and Game or from Game
        // to Game, so leaving Initial has none.
        SceneHandler::LoadScene(next, SourceName, true);
    };
    if (!_progressSlider) {
        loadNext();
        return;
    }
    _sliderTween = engine::Tweens::Value(_progressSlider, 1, 0.05f).SetEase(engine::Ease::Linear).SetTarget(this);
    _sliderTween.OnComplete(loadNext);
}

}  // namespace quorlin
