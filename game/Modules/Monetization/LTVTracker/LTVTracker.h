#pragma once
#include <string>
#include <vector>

#include "game/Modules/Monetization/LTVTracker/PurchaseRecord.h"
#include "game/Modules/Utility/Persistence/PersistedItem.h"

namespace quorlin {

// The player's purchase value. The store's purchase flow writes the records;
// what the rest of the program reads of them is here.
class LTVTracker {
public:
    struct PersistenceTypes {
        static inline const PersistedItem<std::string> iapLTV{"ltv_iap_usd", "{}"};
        static inline const PersistedItem<std::string> iapRecords{"iap_records", "[]"};
    };

    // The stored purchase records, in purchase order; none when nothing was
    // bought. A stored text that is not a list of records is logged and
    // reads as none; a malformed entry is logged and left out.
    static std::vector<PurchaseRecord> GetIAPRecords();
};

}  // namespace quorlin
