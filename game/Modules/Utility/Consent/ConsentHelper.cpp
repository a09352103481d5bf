#include "game/Modules/Utility/Consent/ConsentHelper.h"

#include <memory>
#include <string>

#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "engine/Statics.h"
#include "game/Modules/Analytics/AnalyticsManager.h"
#include "game/Modules/UI/OnCompleteScreenParameters.h"
#include "game/Modules/UI/ScreenManager.h"
#include "game/Modules/Utility/Backend/CountryHelper.h"
#include "game/Modules/Utility/Persistence/PersistenceManager.h"
#include "game/Modules/Utility/SceneHandler/SceneHandler.h"
#include "game/Modules/Utils/DictionaryExtension.h"
#include "game/Modules/Utils/PlatformUtils.h"
#include "sdk/AdMediation/AdMediationSdk.h"

namespace quorlin {
namespace {
struct State {
    bool _waitForAtt = true;
};
State& S() { return engine::StaticState<State>::Get(); }

const char* BoolText(bool value) { return value ? "True" : "False"; }

// The player gave consent when every service of the banner was granted.
bool GrantsConsent(const sdk::ConsentSdk::UserResponse& response) {
    if (response.consents.empty()) return false;
    for (const auto& consent : response.consents)
        if (!consent.status) return false;
    return true;
}

// The step's completion runs once, whichever of the SDK's answers comes.
std::function<void()> Once(std::function<void()> action) {
    auto pending = std::make_shared<std::function<void()>>(std::move(action));
    return [pending] {
        auto run = std::move(*pending);
        *pending = nullptr;
        if (run) run();
    };
}
}  // namespace

void ConsentHelper::RequestAtt() { S()._waitForAtt = false; }

engine::Routine ConsentHelper::ProcessConsent(std::function<void()> onComplete) {
    auto complete = Once(std::move(onComplete));
    RequestAtt();
    while (S()._waitForAtt) co_await engine::NextFrame{};

    sdk::AdMediationSdk::SetDoNotSell(PersistenceManager::Get(PersistedTypes::IsApplovinDoNotSell));

    const auto country = CountryHelper::GetCountryData();
    if (country && country->ShowUserCentrics && !PlatformUtils::IsEditor()) {
        sdk::ConsentSdk::Initialize(
            [complete](const sdk::ConsentSdk::ConsentStatus& status) {
                if (!status.geolocationRuleset.bannerRequiredAtLocation) {
                    sdk::AdMediationSdk::SetHasUserConsent(true);
                    complete();
                } else if (status.shouldCollectConsent) {
                    sdk::ConsentSdk::ShowFirstLayer([complete](const sdk::ConsentSdk::UserResponse& response) {
                        ApplyConsentUsercentrics(response);
                        complete();
                    });
                } else {
                    complete();
                }
            },
            [complete](const std::string& message) {
                engine::Log::Error("[USERCENTRICS] Error on AutoInitialize " + message);
                // Go on as if no banner were required; the player's consent
                // stays unknown to the ad SDK.
                complete();
            });
        co_return;
    }
    if (PersistenceManager::Get(PersistedTypes::IsConsentShowed)) {
        sdk::AdMediationSdk::SetHasUserConsent(true);
        complete();
        co_return;
    }
    // The lookup starts before the first scene loads and may answer while it
    // is still loading. A screen asked for then is dropped, and a dropped
    // screen runs its completion: the consent would count as accepted
    // without the player ever seeing it.
    while (SceneHandler::IsSceneLoadInProgress()) co_await engine::NextFrame{};
    ScreenManager::ShowScreen(ScreenType::ConsentScreen, std::make_shared<OnCompleteScreenParameters>([complete] {
                                  AnalyticsManager::SendEvent("consent_accepted");
                                  PersistenceManager::Set(PersistedTypes::IsConsentShowed, true);
                                  sdk::AdMediationSdk::SetHasUserConsent(true);
                                  complete();
                              }));
}

void ConsentHelper::SetApplovinDoNotSell(bool value) {
    sdk::AdMediationSdk::SetDoNotSell(value);
    PersistenceManager::Set(PersistedTypes::IsApplovinDoNotSell, value);
    AnalyticsManager::SendEvent("set_do_not_sell", {}, {{"status", BoolText(value)}});
}

void ConsentHelper::ApplyConsentUsercentrics(const sdk::ConsentSdk::UserResponse& response) {
    // The banner's answer resets the do-not-sell switch only for a player who
    // never made that choice.
    if (!engine::PlayerPrefs::HasKey(PersistedTypes::IsApplovinDoNotSell.Key)) SetApplovinDoNotSell(false);
    StringDictionary consents;
    for (const auto& consent : response.consents) {
        engine::Log::Info("[USERCENTRICS] Service: " + consent.dataProcessor + " Status: " + BoolText(consent.status));
        consents.emplace_back(consent.dataProcessor, BoolText(consent.status));
    }
    sdk::AdMediationSdk::SetHasUserConsent(GrantsConsent(response));
    AnalyticsManager::SendEvent("usercentrics", {},
                                {{"user_interaction", sdk::ConsentSdk::UserInteractionName(response.userInteraction)},
                                 {"controller_id", response.controllerId},
                                 {"consents", DictionaryExtension::DictionaryToJson(&consents)}});
}

}  // namespace quorlin
