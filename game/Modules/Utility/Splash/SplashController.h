#pragma once
#include "engine/Component.h"
#include "engine/Object.h"

namespace quorlin {

// The first scene's component. The start-up hook asks the backend for the
// player's country, retrying behind a connection popup until it answers, and
// settles consent; the component then creates the loading controller, which
// runs the start-up graph and loads the first real scene.
class SplashController : public engine::Component {
public:
    // Start-up hook, before the first scene loads; also the popup's retry.
    static void Init();

    static SplashController* Instance();
    // True until consent is settled, once per run.
    static bool WaitForConsent();

    // Shows the forced-update panel over the splash.
    static void ShowForceUpdatePanel();

    static constexpr const char* LoadingControllerTemplate = "Prefabs/LoadingSceneController";

protected:
    void Awake() override;
    void OnDestroy() override;
};

}  // namespace quorlin
