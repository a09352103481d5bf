#pragma once
#include "game/Modules/Monetization/InAppPurchasing/IAPItemType.h"

namespace quorlin {

class IAPTrack;

// The subscription bookkeeping. The game sells no subscription yet (no
// subscription screen, and the shipped catalogue lists none), so it keeps no
// record: a subscription product granted through a catalogue that lists one
// is granted as any product and logged here.
class SubscriptionHelper {
public:
    static void ProcessSubscriptionPurchase(IAPItemType id, bool isRestore, const IAPTrack& track);
};

}  // namespace quorlin
