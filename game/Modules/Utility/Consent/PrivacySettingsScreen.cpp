/*
 * Wires the exit button, two link buttons and the do-not-sell button, each of which ends by hiding
 * this screen. The link is looked up at the moment of the click, while the visibility of the
 * do-not-sell button is decided when PrepareOnce runs.
 */
#include "game/Modules/Utility/Consent/PrivacySettingsScreen.h"

#include <string>

#include "engine/Device.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "game/Modules/Analytics/AnalyticsManager.h"
#include "game/Modules/UI/ScreenButton.h"
#include "game/Modules/UI/ScreenManager.h"
#include "game/Modules/Utility/Backend/CountryHelper.h"
#include "game/Modules/Utility/SDKKeys/SDKKeyManager.h"

namespace quorlin {
namespace {
void OpenLink(SDKSettingsKey key) {
    const auto url = SDKKeyManager::GetValueForKey(key);
    // With no link to open, the error is logged and the caller still sends its click event and
    // hides the screen.
    if (!url || url->empty()) {
        engine::Log::Error("No link for " + std::string(SDKSettingsKeyExtensions::Name(key)));
        return;
    }
    engine::Device::OpenURL(*url);
}
}  // namespace

void PrivacySettingsScreen::PrepareOnce() {
    WireScreenButton(*this, "ExitButton", [this] { HideScreen(); });
    WireScreenButton(*this, "PrivacyButton", [this] {
        OpenLink(SDKSettingsKey::PrivacyPolicyURL);
        AnalyticsManager::SendEvent("privacy_policy_url_clicked");
        HideScreen();
    });
    WireScreenButton(*this, "TermsButton", [this] {
        OpenLink(SDKSettingsKey::TermsOfServiceURL);
        AnalyticsManager::SendEvent("terms_of_service_url_clicked");
        HideScreen();
    });
    NuboButton* doNotSell = WireScreenButton(*this, "DoNotSellButton", [this] {
        ScreenManager::ShowScreen(ScreenType::DoNotSellScreen);
        HideScreen();
    });
    const auto country = CountryHelper::GetCountryData();
    // Missing country data hides the button just as a false ShowDoNotSell does.
    if (doNotSell) doNotSell->GetGameObject()->SetActive(country && country->ShowDoNotSell);
}

}  // namespace quorlin
