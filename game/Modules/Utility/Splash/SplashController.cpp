/*
 * Runs two start-up paths that meet at the waitForConsent flag. Init fetches the country data and
 * then runs the consent step; Awake claims the single splash slot and starts a routine that polls
 * the flag once a frame. When consent completes, the flag drops and the routine creates the
 * loading controller beneath the splash and starts it.
 */
#include "game/Modules/Utility/Splash/SplashController.h"

#include <memory>
#include <string>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Statics.h"
#include "engine/Templates.h"
#include "game/Modules/Analytics/AnalyticsManager.h"
#include "game/Modules/UI/ConnectionProblemsScreenParameters.h"
#include "game/Modules/UI/ScreenManager.h"
#include "game/Modules/Utility/Backend/CountryHelper.h"
#include "game/Modules/Utility/Consent/ConsentHelper.h"
#include "game/Modules/Utility/Splash/LoadingSceneController.h"
#include "game/Modules/Utils/GeneralCoroutineRunner.h"
#include "sdk/Consent/ConsentSdk.h"

namespace quorlin {
namespace {
struct State {
    engine::Tracked<SplashController> Instance;
    bool waitForConsent = true;
    bool consentStarted = false;
};
State& S() { return engine::StaticState<State>::Get(); }

void OnConsentComplete() {
    // Cleared before the tracking request, so loading does not wait for its answer, which only
    // feeds the att event.
    S().waitForConsent = false;
    sdk::ConsentSdk::RequestTrackingAuthorizationStatus([](sdk::ConsentSdk::AuthorizationStatus status) {
        AnalyticsManager::SendEvent("att", {}, {{"status", sdk::ConsentSdk::AuthorizationStatusName(status)}});
    });
}

// A tracked handle is held instead of a raw pointer because the splash may be destroyed during the
// wait; the routine then ends without creating anything.
engine::Routine CreateLoadingController(engine::Tracked<SplashController> splash) {
    while (S().waitForConsent) co_await engine::NextFrame{};
    SplashController* self = splash.Get();
    if (!self) co_return;
    engine::GameObject* object =
        engine::Templates::Instantiate(SplashController::LoadingControllerTemplate, self->GetTransform());
    auto* controller = object->GetComponent<LoadingSceneController>();
    if (!controller) {
        engine::Log::Error(std::string("The template ") + SplashController::LoadingControllerTemplate +
                           " has no LoadingSceneController");
        // Falls back to a bare component so that start-up still reaches Initialize.
        controller = object->AddComponent<LoadingSceneController>();
    }
    controller->Initialize();
}
}  // namespace

void SplashController::Init() {
    CountryHelper::GetCountryDataServer(
        [](const CountryDataServer&) {
            // One consent step per run, whatever retries led here.
            if (S().consentStarted) return;
            S().consentStarted = true;
            GeneralCoroutineRunner::Run(ConsentHelper::ProcessConsent(&OnConsentComplete));
        },
        [](const std::string& message) {
            engine::Log::Error("No internet connection " + message);
            // Continuing from the popup runs Init again from the country lookup.
            ScreenManager::ShowScreen(ScreenType::ConnectionProblemsScreenInitial,
                                      std::make_shared<ConnectionProblemsScreenParameters>(&SplashController::Init));
        });
}

SplashController* SplashController::Instance() { return S().Instance.Get(); }
bool SplashController::WaitForConsent() { return S().waitForConsent; }

void SplashController::ShowForceUpdatePanel() {
    SplashController* splash = Instance();
    if (!splash) {
        engine::Log::Error("ForceUpdateScreen needs the splash, which is not there");
        return;
    }
    engine::Templates::Instantiate("ForceUpdateScreen", splash->GetTransform());
}

void SplashController::Awake() {
    // A second splash removes itself before taking the slot or starting a routine, so it creates
    // no loading controller.
    if (S().Instance) {
        engine::GameObject::Destroy(GetGameObject());
        return;
    }
    S().Instance = this;
    StartRoutine(CreateLoadingController(engine::Tracked<SplashController>(this)));
}

void SplashController::OnDestroy() {
    // The duplicate destroyed in Awake also comes through here; the comparison keeps it from
    // clearing the slot of the first splash.
    if (S().Instance.Get() == this) S().Instance = {};
}

}  // namespace quorlin
