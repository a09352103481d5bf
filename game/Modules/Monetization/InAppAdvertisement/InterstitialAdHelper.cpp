/*
 * Decides whether an interstitial request may show and carries it through to its answer. Game
 * events keep two pieces of state, whether the last level failed and how many requests were let
 * through since the last win, and ShowAd checks them after the general pacing test. A shown
 * advertisement is accounted for when it closes; then the caller gets its answer and the next load
 * is asked for.
 */
#include "game/Modules/Monetization/InAppAdvertisement/InterstitialAdHelper.h"

#include "game/Modules/Monetization/InAppAdvertisement/AdManager.h"
#include "game/Modules/Monetization/InAppAdvertisement/AdManagerExternalNetworksAdapter.h"
#include "game/Modules/Monetization/InAppAdvertisementAdapter/AdManagerAdapter.h"
#include "game/Modules/Utility/Config/ConfigSystem.h"
#include "game/Modules/Utility/GameEventHub/GameEventHubHelper.h"
#include "game/Modules/Utility/Level/LevelHelper.h"
#include "game/Modules/Utility/Persistence/PersistenceManager.h"

namespace quorlin {
namespace {
using P = AdManager::PersistedTypes;

InterstitialAdHelper* Unit() { return AdManager::interstitialAdHelper(); }
}  // namespace

InterstitialAdHelper::InterstitialAdHelper()
    : AdUnitHelper({sdk::AdFormat::Interstitial, AdType::Interstitial, "interstitial", "Interstitial",
                    SDKSettingsKey::InterstitialID}) {
    sdk::AdMediationSdk::SetCallbacks(sdk::AdFormat::Interstitial, Callbacks(AdType::Interstitial));
    // The count is stored on the device, so it has to be zeroed here to cover this run only.
    PersistenceManager::Set(P::ActiveSessionShownInterstitialAdCount, 0);

    _hub.push_back(GameEventHubHelper::Register(GameEventType::LevelFail, nullptr, [](ParameterDictionary&) {
        if (auto* u = Unit()) u->_isNextInterAfterFail = true;
    }));
    _hub.push_back(GameEventHubHelper::Register(GameEventType::LevelSuccess, nullptr, [](ParameterDictionary&) {
        if (auto* u = Unit()) u->_interAfterFailShowCountForCurrentLevel = 0;
    }));
    // LevelStart clears the flag but not the count, so failing, restarting and failing again on
    // one level keeps adding to the same limit; only a win resets it.
    _hub.push_back(GameEventHubHelper::Register(
        {GameEventType::LevelSuccess, GameEventType::LevelStart, GameEventType::EndGameOfferUsed}, nullptr,
        [](ParameterDictionary&) {
            if (auto* u = Unit()) u->_isNextInterAfterFail = false;
        }));
}

// An interval equal to the frequency passes, but the level must be greater than FirstInterLevel:
// with a value of 5, level index 5 is refused and 6 is allowed.
bool InterstitialAdHelper::CanShowAd() const {
    if (AdManagerAdapter::IsNoAd()) return false;
    if (AdManager::GetCurrentAdInterval() < ConfigSystem::GetFloat(ConfigKey::InterstitialFrequency)) return false;
    return ConfigSystem::GetInt(ConfigKey::FirstInterLevel) < LevelHelper::GetLevelIndex();
}

int InterstitialAdHelper::GetActiveSessionShownAdCount() {
    return PersistenceManager::Get(P::ActiveSessionShownInterstitialAdCount);
}

void InterstitialAdHelper::ShowAd(const AdCallerInfo& callerInfo, Completion onComplete) {
    if (!CanShowAd()) {
        if (onComplete) onComplete(AdShowResult::Failed);
        return;
    }
    // From here the input blocker is up, so each way out has to run `extended` or hand it on;
    // otherwise input would stay blocked.
    Completion extended = ExtendWithBlocker(std::move(onComplete));
    // With a limit of 2, the first two requests after a fail raise the count to 1 and 2, and the
    // third is answered Failed.
    if (_isNextInterAfterFail) {
        // Counted before it is known whether an advertisement is ready.
        if (_interAfterFailShowCountForCurrentLevel >= ConfigSystem::GetInt(ConfigKey::MaxInterCountAfterFailPerLevel))
            return extended(AdShowResult::Failed);
        ++_interAfterFailShowCountForCurrentLevel;
    }
    if (AdManager::IsInterstitialTestAutoSuccess()) return extended(AdShowResult::Success);
    const std::optional<std::string> unit = UnitToShow();
    if (!unit) {
        SendAdStartFailed(callerInfo);
        return extended(AdShowResult::Failed);
    }
    StartShowing(callerInfo, std::move(extended), *unit);
}

// The reports come first because they use the remembered request and the `adInfo` of the
// advertisement just closed. The new load is asked for last, after the caller has its answer.
void InterstitialAdHelper::OnAdHidden() {
    SendAdShow();
    AdManager::TrackAdRevenue(adInfo ? static_cast<float>(adInfo->revenue) : 0.0f);
    CountImpression(P::AdImpressionCountInterstitial, _adImpTargets, "int_imp_{0}");
    PersistenceManager::Set(P::ActiveSessionShownInterstitialAdCount,
                            PersistenceManager::Get(P::ActiveSessionShownInterstitialAdCount) + 1);
    CompleteCurrent(AdShowResult::Success);
    AdManagerExternalNetworksAdapter::TryLoadAd(AdType::Interstitial);
}

}  // namespace quorlin
