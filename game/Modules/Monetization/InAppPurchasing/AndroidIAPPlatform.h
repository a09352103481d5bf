#pragma once
#include "game/Modules/Monetization/InAppPurchasing/BaseIAPPlatform.h"

namespace quorlin {

// The store platform of the phone: the Android store, reported to the
// attribution service with the purchase data and signature of the receipt.
class AndroidIAPPlatform : public BaseIAPPlatform {
protected:
    void SendAttributionPurchaseEvent(const sdk::StoreProduct& product) override;
};

}  // namespace quorlin
