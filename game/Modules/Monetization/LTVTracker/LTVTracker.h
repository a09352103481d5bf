#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "game/Modules/Monetization/LTVTracker/PurchaseRecord.h"
#include "game/Modules/Utility/Persistence/PersistedItem.h"

namespace quorlin {

class IAPTrack;

// What the player has paid over the life of the installation: purchase
// revenue summed per currency, advertisement revenue in US dollars, and the
// list of granted purchases. The first purchase record makes the player a
// payer. Nothing is cached: every value is read from and written to the
// preference store.
class LTVTracker {
public:
    struct PersistenceTypes {
        // Despite the key, one sum per currency, in that currency.
        static inline const PersistedItem<std::string> iapLTV{"ltv_iap_usd", "{}"};
        static inline const PersistedItem<float> adsLTV{"ltv_ads_usd", 0.0f};
        static inline const PersistedItem<std::string> iapRecords{"iap_records", "[]"};
        static inline const PersistedItem<int> firstPaymentTimeForOldPayers{"first_payment_time_for_old_payers",
                                                                            2147483647};
    };

    // Start-up hook: OnIAP, then RecordIAP, hear every granted purchase.
    static void RegisterToEvents();
    static void OnIAP(const IAPTrack& track);
    static void CollectIAPLTV(const std::string& currencyCode, float revenue);
    static float GetIAPRevenueForCurrency(const std::string& currencyCode);
    // Adds the revenue to the advertisement value and answers the new total.
    static float CollectAdLTV(float revenueUsd);
    static void RecordIAP(const IAPTrack& track);
    // The stored purchase records, in purchase order; none when nothing was
    // bought. A stored text that is not a list of records is logged and
    // reads as none; a malformed entry is logged and left out.
    static std::vector<PurchaseRecord> GetIAPRecords();
    static void MigrateSegment();
    static int64_t GetFirstPurchaseTimestamp();
    static void SetFirstPaymentTimeForOldPayers();
};

}  // namespace quorlin
