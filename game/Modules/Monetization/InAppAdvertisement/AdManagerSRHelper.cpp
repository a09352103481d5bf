/*
 * Forwards the debug options to the mediation SDK and to PersistenceManager and keeps no state
 * itself. Each getter and setter pair uses one item of AdManager::PersistedTypes, so both sides
 * work on the same stored value.
 */
#include "game/Modules/Monetization/InAppAdvertisement/AdManagerSRHelper.h"

#include "game/Modules/Monetization/InAppAdvertisement/AdManager.h"
#include "game/Modules/Utility/Persistence/PersistenceManager.h"
#include "sdk/AdMediation/AdMediationSdk.h"

namespace quorlin {

using P = AdManager::PersistedTypes;

void AdManagerSRHelper::OpenMediationDebugger() { sdk::AdMediationSdk::ShowMediationDebugger(); }
bool AdManagerSRHelper::MediationDebuggerOnStartup() { return PersistenceManager::Get(P::OpenMediationDebugger); }
// Only stores the flag; this call does not open the debugger, unlike OpenMediationDebugger above.
void AdManagerSRHelper::MediationDebuggerOnStartup(bool value) {
    PersistenceManager::Set(P::OpenMediationDebugger, value);
}
bool AdManagerSRHelper::RewardedAdTestAutoSuccess() { return PersistenceManager::Get(P::RewardedTestAutoSuccess); }
void AdManagerSRHelper::RewardedAdTestAutoSuccess(bool value) {
    PersistenceManager::Set(P::RewardedTestAutoSuccess, value);
}
bool AdManagerSRHelper::InterstitialAdTestAutoSuccess() {
    return PersistenceManager::Get(P::InterstitialTestAutoSuccess);
}
void AdManagerSRHelper::InterstitialAdTestAutoSuccess(bool value) {
    PersistenceManager::Set(P::InterstitialTestAutoSuccess, value);
}

}  // namespace quorlin
