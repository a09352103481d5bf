/*
 * Keeps running revenue totals and a purchase list in the preference store, fed by two listeners
 * on the same bought-item event. OnIAP adds the price to a JSON object keyed by currency code,
 * while RecordIAP appends to a JSON array and marks the player as a payer on the first entry. Each
 * change reads the stored value, alters it and writes it back whole. The segment and first-payment
 * methods work from the earliest timestamp in that array.
 */
#include "game/Modules/Monetization/LTVTracker/LTVTracker.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <nlohmann/json.hpp>

#include "engine/Log.h"
#include "engine/Statics.h"
#include "game/Modules/Analytics/SegmentationHelper.h"
#include "game/Modules/Monetization/InAppPurchasing/IAPHelper.h"
#include "game/Modules/Utility/Level/LevelHelper.h"
#include "game/Modules/Utility/Persistence/PersistenceManager.h"
#include "game/Modules/Utils/DateTimeUtils.h"

namespace quorlin {
namespace {
struct State {
    IAPHelper::ItemBoughtHandle onIAP;
    IAPHelper::ItemBoughtHandle recordIAP;
};
State& S() { return engine::StaticState<State>::Get(); }

// Single-precision sums are written as the float they are (4.99, not
// 4.989999771118164).
double AsJsonNumber(float value) {
    // to_chars without a precision gives the shortest digits that read back as the same float, and
    // 32 characters are ample for them. Parsing those digits as a double gives the value that
    // dump() prints as 4.99.
    char text[32];
    const auto end = std::to_chars(text, text + sizeof text, value).ptr;
    double out = value;
    std::from_chars(text, end, out);
    return out;
}

nlohmann::json StoredObject() {
    // With exceptions off, text that doesn't parse comes back as a discarded value, which is not
    // an object either. Nothing is written here: the old text stays until CollectIAPLTV next
    // stores its sums.
    auto json = nlohmann::json::parse(PersistenceManager::Get(LTVTracker::PersistenceTypes::iapLTV), nullptr, false);
    if (!json.is_object()) {
        engine::Log::Error("The stored purchase value is unreadable; it starts again");
        return nlohmann::json::object();
    }
    return json;
}

void StoreRecords(const std::vector<PurchaseRecord>& records) {
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const PurchaseRecord& r : records) {
        nlohmann::ordered_json item;
        item["productId"] = r.productId;
        item["currencyCode"] = r.currencyCode;
        item["price"] = AsJsonNumber(r.price);
        item["timestamp"] = r.timestamp;
        item["purchaseSource"] = r.purchaseSource;
        list.push_back(std::move(item));
    }
    PersistenceManager::Set(LTVTracker::PersistenceTypes::iapRecords, list.dump());
}

// Needs at least one record, since front() on an empty vector is undefined; the callers check
// first. The whole list is scanned because it is in the order of adding, and a device clock that
// was set back can give a later record a smaller time: 300, 100, 200 gives 100.
int64_t SmallestTimestamp(const std::vector<PurchaseRecord>& records) {
    int64_t smallest = records.front().timestamp;
    for (const PurchaseRecord& r : records) smallest = std::min(smallest, r.timestamp);
    return smallest;
}
}  // namespace

void LTVTracker::RegisterToEvents() {
    State& s = S();
    s.onIAP = IAPHelper::SubscribeOnItemBought(&OnIAP);
    s.recordIAP = IAPHelper::SubscribeOnItemBought(&RecordIAP);
}

void LTVTracker::OnIAP(const IAPTrack& track) {
    // Restored and mock purchases stay out of the sums. RecordIAP tests only for the product, so a
    // restored purchase that has one is still listed.
    if (track.IsRestore || track.IsMockPurchase || !track.Product) return;
    CollectIAPLTV(track.Product->isoCurrencyCode, static_cast<float>(track.Product->localizedPrice));
}

void LTVTracker::CollectIAPLTV(const std::string& currencyCode, float revenue) {
    nlohmann::json sums = StoredObject();
    // A currency without a stored number starts at this revenue. With {"USD":4.99} stored, another
    // 4.99 gives {"USD":9.98} and leaves the other currencies alone.
    float total = revenue;
    if (sums.contains(currencyCode) && sums[currencyCode].is_number())
        total = sums[currencyCode].get<float>() + revenue;
    sums[currencyCode] = AsJsonNumber(total);
    PersistenceManager::Set(PersistenceTypes::iapLTV, sums.dump());
}

float LTVTracker::GetIAPRevenueForCurrency(const std::string& currencyCode) {
    const nlohmann::json sums = StoredObject();
    return sums.contains(currencyCode) && sums[currencyCode].is_number() ? sums[currencyCode].get<float>() : 0.0f;
}

float LTVTracker::CollectAdLTV(float revenueUsd) {
    const float total = PersistenceManager::Get(PersistenceTypes::adsLTV) + revenueUsd;
    PersistenceManager::Set(PersistenceTypes::adsLTV, total);
    return total;
}

void LTVTracker::RecordIAP(const IAPTrack& track) {
    // A simulated purchase has no store product: no record can be formed.
    if (!track.Product) return;
    std::vector<PurchaseRecord> records = GetIAPRecords();
    const int64_t now = DateTimeUtils::GetSecondsSinceEpochUTC();
    records.push_back({track.Product->id, track.Product->isoCurrencyCode,
                       static_cast<float>(track.Product->localizedPrice), now, track.PurchaseSource});
    // Entries that GetIAPRecords left out as malformed are gone from the store after this write.
    StoreRecords(records);
    // One record after the append means none could be read before it, so this purchase counts as
    // the first.
    if (records.size() == 1)
        SegmentationHelper::UpdateSegmentGroupData(SegmentGroup::IAP, PlayerSegment::Payer,
                                                   LevelHelper::GetLevelIndex(), static_cast<int>(now));
}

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
        // The object test must come first, because value() throws on other types. A missing
        // timestamp becomes null and fails the integer test, as does 12.5.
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
        // A price that is absent or not a number leaves the default of 0 and doesn't cost the
        // entry its place.
        if (const auto price = entry.find("price"); price != entry.end() && price->is_number())
            record.price = price->get<float>();
        records.push_back(std::move(record));
    }
    return records;
}

void LTVTracker::MigrateSegment() {
    const std::vector<PurchaseRecord> records = GetIAPRecords();
    if (records.empty()) return;
    SegmentationHelper::UpdateSegmentGroupData(SegmentGroup::IAP, PlayerSegment::Payer, LevelHelper::GetLevelIndex(),
                                               static_cast<int>(SmallestTimestamp(records)));
}

int64_t LTVTracker::GetFirstPurchaseTimestamp() {
    // 2147483647 is the item's default, returned as it is until SetFirstPaymentTimeForOldPayers
    // stores a time. From then on the answer comes from the records, not from that stored time.
    if (PersistenceManager::Get(PersistenceTypes::firstPaymentTimeForOldPayers) == 2147483647) return 2147483647;
    const std::vector<PurchaseRecord> records = GetIAPRecords();
    if (records.empty()) {
        engine::Log::Error("First payment time couldn't be found. Returning 0");
        return 0;
    }
    return SmallestTimestamp(records);
}

void LTVTracker::SetFirstPaymentTimeForOldPayers() {
    const std::vector<PurchaseRecord> records = GetIAPRecords();
    if (records.empty()) {
        engine::Log::Warning(
            fmt::format("{0} - Purchase records couldn't be found. But handled manually from migration helper",
                        "no purchase records"));
        PersistenceManager::Set(PersistenceTypes::firstPaymentTimeForOldPayers,
                                DateTimeUtils::GetSecondsSinceEpochUTC());
        return;
    }
    PersistenceManager::Set(PersistenceTypes::firstPaymentTimeForOldPayers,
                            static_cast<int>(SmallestTimestamp(records)));
}

}  // namespace quorlin
