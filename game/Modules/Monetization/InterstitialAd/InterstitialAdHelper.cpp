/*
 * Reads the session's interstitial count from the persistence layer at each call, keeping no copy
 * here.
 */
#include "game/Modules/Monetization/InterstitialAd/InterstitialAdHelper.h"

#include "game/Modules/Utility/Persistence/PersistenceManager.h"

namespace quorlin {

int InterstitialAdHelper::GetActiveSessionShownAdCount() {
    return PersistenceManager::Get(PersistedTypes::ActiveSessionShownInterstitialAdCount);
}

}  // namespace quorlin
