#include "game/Modules/Monetization/LTVTracker/LTVTracker.h"

#include <nlohmann/json.hpp>

#include "engine/Log.h"
#include "game/Modules/Utility/Persistence/PersistenceManager.h"

namespace quorlin {

std::vector<PurchaseRecord> LTVTracker::GetIAPRecords() {
    std::vector<PurchaseRecord> records;
    const nlohmann::json json =
        nlohmann::json::parse(PersistenceManager::Get(PersistenceTypes::iapRecords), nullptr, false);
    if (!json.is_array()) {
        engine::Log::Error("LTVTracker: \"iap_records\" is not a list of purchases; none are read");
        return records;
    }
    for (const nlohmann::json& entry : json) {
        const auto text = [&entry](const char* key) {
            const auto it = entry.find(key);
            return it != entry.end() && it->is_string() ? it->get<std::string>() : std::string();
        };
        if (!entry.is_object() || !entry.contains("productId") || !entry["productId"].is_string() ||
            !entry.value("timestamp", nlohmann::json()).is_number_integer()) {
            engine::Log::Error("LTVTracker: a purchase record without a product or a time is left out");
            continue;
        }
        PurchaseRecord record;
        record.productId = text("productId");
        record.currencyCode = text("currencyCode");
        record.purchaseSource = text("purchaseSource");
        record.timestamp = entry["timestamp"].get<int64_t>();
        if (const auto price = entry.find("price"); price != entry.end() && price->is_number())
            record.price = price->get<float>();
        records.push_back(std::move(record));
    }
    return records;
}

}  // namespace quorlin
