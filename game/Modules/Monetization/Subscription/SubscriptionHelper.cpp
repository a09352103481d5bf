/*
 * Keeps a stored record of the player's subscriptions and pays out their periodic rewards. A
 * purchase creates or renews a record and gives the weekly rewards at once. ScanStoreSubscriptions
 * compares the records with the store's receipts and hands the result to
 * ProcessSubscriptionsOnInit, which removes records without a receipt and pays the whole periods
 * that have passed. Each record notes, per renew type, the time up to which it has been paid, and
 * that time prevents paying a period twice. The catalogue, the record and the rewards paid by the
 * scan are cached in one shared State.
 */
#include "game/Modules/Monetization/Subscription/SubscriptionHelper.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <nlohmann/json.hpp>
#include <optional>

#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Statics.h"
#include "game/Modules/Analytics/AnalyticsManager.h"
#include "game/Modules/Feature/LimitedTimeOffer/LimitedTimeOfferHelper.h"
#include "game/Modules/Monetization/InAppPurchasing/IAPHelper.h"
#include "game/Modules/Monetization/InAppPurchasing/IAPTrack.h"
#include "game/Modules/UI/RewardScreen/RewardScreenHelper.h"
#include "game/Modules/Utility/Config/ConfigSystem.h"
#include "game/Modules/Utility/Inventory/InventoryHelper.h"
#include "game/Modules/Utility/Level/LevelHelper.h"
#include "game/Modules/Utility/Persistence/PersistenceManager.h"
#include "game/Modules/Utils/DateTimeUtils.h"
#include "sdk/Store/StoreSdk.h"

namespace quorlin {
namespace {

// The index is the RenewType number: ReadEnum casts it back and ToJson looks names up by it. A new
// renew type needs its name at the matching place, or stored times would be read under the wrong
// type.
constexpr std::array<const char*, 4> kRenewNames{"Daily", "Weekly", "Monthly", "Yearly"};

// _data and _persistedData stay empty until first asked for. _rewardsToGive collects what the scan
// has paid, for the reward screen.
struct State {
    std::optional<SubscriptionData> _data;
    std::optional<SubscriptionPersistedData> _persistedData;
    std::vector<RewardData> _rewardsToGive;
};
State& S() { return engine::StaticState<State>::Get(); }

using P = SubscriptionHelper::PersistentTypes;

int Now() { return DateTimeUtils::GetSecondsSinceEpochUTC(); }

// An enumeration written as its number; its name is read as well.
template <class E, size_t N>
std::optional<E> ReadEnum(const nlohmann::json& j, const std::array<const char*, N>& names) {
    // A number outside the name list gives no value instead of an invalid enum; with four names, 0
    // to 3 are accepted.
    if (j.is_number_integer()) {
        const int v = j.get<int>();
        if (v >= 0 && v < static_cast<int>(N)) return static_cast<E>(v);
    } else if (j.is_string()) {
        for (size_t i = 0; i < N; ++i)
            if (j.get<std::string>() == names[i]) return static_cast<E>(i);
    }
    return std::nullopt;
}

std::optional<RenewType> ReadRenewType(const nlohmann::json& j) { return ReadEnum<RenewType>(j, kRenewNames); }

// A number counts only when IAPItemTypes has a name for it, so a product the game no longer knows
// is treated as unreadable.
std::optional<IAPItemType> ReadItemType(const nlohmann::json& j) {
    if (j.is_number_integer()) {
        const int v = j.get<int>();
        if (IAPItemTypes::Name(static_cast<IAPItemType>(v)) != "") return static_cast<IAPItemType>(v);
        return std::nullopt;
    }
    if (j.is_string()) return IAPItemTypes::Parse(j.get<std::string>());
    return std::nullopt;
}

// Reads the catalogue of periodic rewards. A missing file gives an empty catalogue without a log
// entry; a file without an "Items" list gives the same with an error. A bad item or reward is
// skipped on its own, and the rest still loads.
SubscriptionData LoadData() {
    SubscriptionData data;
    const auto text = engine::Resources::LoadText(SubscriptionHelper::SubscriptionDataFileName);
    if (!text) return data;
    // The last argument turns off exceptions: broken text gives a discarded value, which fails the
    // is_object test below.
    const auto json = nlohmann::json::parse(*text, nullptr, false);
    if (!json.is_object() || !json.contains("Items") || !json["Items"].is_array()) {
        engine::Log::Error("SubscriptionData has no \"Items\" list; no subscription pays periodic rewards");
        return data;
    }
    for (const auto& j : json["Items"]) {
        const auto id = j.is_object() && j.contains("Id") ? ReadItemType(j["Id"]) : std::nullopt;
        if (!id) {
            engine::Log::Error("SubscriptionData: an item without a known \"Id\" is skipped");
            continue;
        }
        SubscriptionDataItem item;
        item.Id = *id;
        // An absent or unreadable type on the item becomes Weekly. A reward gets no such default
        // and is skipped, because its type decides how often it pays.
        if (j.contains("RenewType")) item.renewType = ReadRenewType(j["RenewType"]).value_or(RenewType::Weekly);
        if (j.contains("Rewards") && j["Rewards"].is_array())
            for (const auto& r : j["Rewards"]) {
                const auto renew =
                    r.is_object() && r.contains("RenewType") ? ReadRenewType(r["RenewType"]) : std::nullopt;
                const auto reward =
                    r.is_object() && r.contains("RewardData") ? RewardData::FromJson(r["RewardData"]) : std::nullopt;
                if (!renew || !reward) {
                    engine::Log::Error("SubscriptionData: a reward of " + std::string(IAPItemTypes::Name(*id)) +
                                       " without a renew type or reward is skipped");
                    continue;
                }
                item.Rewards.push_back({*renew, *reward});
            }
        data.Items.push_back(std::move(item));
    }
    return data;
}

// Renew types are written by name and products by number. FromJson must be able to read whatever
// is written here, or the paid-up times are lost at the next start.
nlohmann::json ToJson(const SubscriptionPersistedData& data) {
    nlohmann::json items = nlohmann::json::array();
    for (const auto& item : data.Items) {
        nlohmann::json paid = nlohmann::json::object();
        for (const auto& [type, time] : item.PaidUpTo) paid[kRenewNames[static_cast<size_t>(type)]] = time;
        items.push_back({{"Id", static_cast<int>(item.Id)},
                         {"StartTime", item.StartTime},
                         {"PurchaseUuid", item.PurchaseUuid},
                         {"PaidUpTo", paid}});
    }
    return {{"LastRewardCollectTime", data.LastRewardCollectTime}, {"Items", items}};
}

// Only text that is not a JSON object gives no record. Within an object each field is checked
// separately, and one that is missing or has the wrong type keeps its default.
std::optional<SubscriptionPersistedData> FromJson(const std::string& text) {
    const auto json = nlohmann::json::parse(text, nullptr, false);
    if (!json.is_object()) return std::nullopt;
    SubscriptionPersistedData data;
    if (json.contains("LastRewardCollectTime") && json["LastRewardCollectTime"].is_number_integer())
        data.LastRewardCollectTime = json["LastRewardCollectTime"].get<int>();
    if (json.contains("Items") && json["Items"].is_array())
        for (const auto& j : json["Items"]) {
            const auto id = j.is_object() && j.contains("Id") ? ReadItemType(j["Id"]) : std::nullopt;
            if (!id) continue;
            SubscriptionPersistedDataItem item;
            item.Id = *id;
            if (j.contains("StartTime") && j["StartTime"].is_number_integer())
                item.StartTime = j["StartTime"].get<int>();
            if (j.contains("PurchaseUuid") && j["PurchaseUuid"].is_string())
                item.PurchaseUuid = j["PurchaseUuid"].get<std::string>();
            if (j.contains("PaidUpTo") && j["PaidUpTo"].is_object())
                for (const auto& [name, time] : j["PaidUpTo"].items()) {
                    // Object keys are strings, so the key is wrapped as a JSON string and goes
                    // through the name branch of ReadEnum.
                    const auto type = ReadRenewType(nlohmann::json(name));
                    if (type && time.is_number_integer()) item.PaidUpTo[*type] = time.get<int>();
                }
            data.Items.push_back(std::move(item));
        }
    return data;
}

// Gives null for a product without a catalogue entry; callers then pay nothing for it. The pointer
// refers into the cached catalogue.
const SubscriptionDataItem* DataItem(IAPItemType id) {
    for (const auto& item : SubscriptionHelper::Data().Items)
        if (item.Id == id) return &item;
    return nullptr;
}

// A new item paid up to `paidFrom` for every renew type its rewards have.
SubscriptionPersistedDataItem NewItem(IAPItemType id, int startTime, const std::string& uuid, int paidFrom) {
    SubscriptionPersistedDataItem item{id, startTime, uuid, {}};
    if (const SubscriptionDataItem* data = DataItem(id))
        for (const auto& reward : data->Rewards) item.PaidUpTo[reward.renewType] = paidFrom;
    return item;
}

bool GrantsNoAds(IAPItemType id) {
    const auto& rewards = IAPHelper::GetRewards(id);
    return std::any_of(rewards.begin(), rewards.end(),
                       [](const RewardData& r) { return r.Type == InventoryItemType::NoAds; });
}

// Another product the player owns grants no-ads: a stored subscription or a
// non-consumable the store holds a receipt for.
bool OtherOwnedProductGrantsNoAds(IAPItemType removed, const SubscriptionPersistedData& data) {
    for (const auto& item : data.Items)
        if (item.Id != removed && GrantsNoAds(item.Id)) return true;
    for (const IAPDataItem& entry : IAPHelper::Data().Items) {
        if (entry.EnumValue == removed || entry.ProductType != sdk::StoreProductType::NonConsumable) continue;
        if (!GrantsNoAds(entry.EnumValue)) continue;
        const auto product = sdk::StoreSdk::GetProduct(entry.GetNameWithPrefix());
        if (product && product->HasReceipt()) return true;
    }
    return false;
}

// Month/day/year and 24-hour time, as the invariant culture writes a date.
std::string DateText(int64_t seconds) {
    const auto day = std::chrono::sys_days(
        std::chrono::days(seconds >= 0 ? seconds / DateTimeUtils::DAY_SECONDS
                                       : (seconds - DateTimeUtils::DAY_SECONDS + 1) / DateTimeUtils::DAY_SECONDS));
    const std::chrono::year_month_day ymd(day);
    const int64_t sod = seconds - static_cast<int64_t>(day.time_since_epoch().count()) * DateTimeUtils::DAY_SECONDS;
    return fmt::format("{:02}/{:02}/{:04} {:02}:{:02}:{:02}", static_cast<unsigned>(ymd.month()),
                       static_cast<unsigned>(ymd.day()), static_cast<int>(ymd.year()), sod / 3600, sod % 3600 / 60,
                       sod % 60);
}

// The order id of a receipt: "empty" without a payload or its "json"; none
// when the purchase data has no "orderId".
std::optional<std::string> OrderId(const std::string& receipt) {
    const auto r = nlohmann::json::parse(receipt, nullptr, false);
    if (!r.is_object() || !r.contains("Payload") || !r["Payload"].is_string()) return "empty";
    const auto payload = nlohmann::json::parse(r["Payload"].get<std::string>(), nullptr, false);
    if (!payload.is_object() || !payload.contains("json") || !payload["json"].is_string()) return "empty";
    const auto data = nlohmann::json::parse(payload["json"].get<std::string>(), nullptr, false);
    if (!data.is_object() || !data.contains("orderId") || !data["orderId"].is_string()) return std::nullopt;
    return data["orderId"].get<std::string>();
}

}  // namespace

// Periods have fixed lengths, not calendar ones: a month is 30 days and a year 365. PaidUpTo moves
// in these same steps.
int SubscriptionHelper::PeriodSeconds(RenewType type) {
    switch (type) {
        case RenewType::Daily: return 86400;
        case RenewType::Weekly: return 604800;
        case RenewType::Monthly: return 2592000;
        case RenewType::Yearly: return 31536000;
    }
    return 604800;
}

const SubscriptionData& SubscriptionHelper::Data() {
    State& s = S();
    if (!s._data) s._data = LoadData();
    return *s._data;
}

// Returns a copy, so a change counts only once it goes back through SetPersistedData. On first use
// an empty or unreadable text is replaced by a new record without items, collected as of now,
// which is stored at once.
SubscriptionPersistedData SubscriptionHelper::GetPersistedData() {
    State& s = S();
    if (!s._persistedData) {
        const std::string text = PersistenceManager::Get(P::SubscriptionPersistedData);
        auto read = text.empty() ? std::nullopt : FromJson(text);
        if (!text.empty() && !read)
            engine::Log::Error("SubscriptionPersistedData is not readable; a new record is kept");
        SetPersistedData(read ? *read : SubscriptionPersistedData{Now(), {}});
    }
    return *s._persistedData;
}

// Updates the cache and the stored text together, so later reads in this session match what the
// next start will load.
void SubscriptionHelper::SetPersistedData(const SubscriptionPersistedData& data) {
    S()._persistedData = data;
    PersistenceManager::Set(P::SubscriptionPersistedData, ToJson(data).dump());
}

// The record is stored before any reward is given. A restore only refreshes the record and gives
// nothing.
void SubscriptionHelper::ProcessSubscriptionPurchase(IAPItemType id, bool isRestore, const IAPTrack& track) {
    SubscriptionPersistedData data = GetPersistedData();
    const int now = Now();
    data.LastRewardCollectTime = now;
    // One item per product: a purchase of a product already kept renews its
    // record; the periods paid so far stay paid.
    auto it = std::find_if(data.Items.begin(), data.Items.end(), [id](const auto& i) { return i.Id == id; });
    if (it == data.Items.end()) {
        // Paid up to now for each type, because the purchase itself gives the weekly rewards; the
        // next ones fall due one full period later.
        data.Items.push_back(NewItem(id, now, track.CurrentPurchaseUuid, now));
    } else {
        it->PurchaseUuid = track.CurrentPurchaseUuid;
        // Moves each time forward to now but never back. With now at 5000, a time of 1000 becomes
        // 5000 and one of 6000 stays. StartTime keeps the first purchase.
        for (auto& [type, paid] : it->PaidUpTo) paid = std::max(paid, now);
    }
    SetPersistedData(data);
    if (!isRestore) GiveSubscriptionRewardsOnPurchase(id);
}

void SubscriptionHelper::GiveSubscriptionRewardsOnPurchase(IAPItemType id) {
    const std::vector<RewardData> rewards = GetSubscriptionRewards(id);
    InventoryHelper::AddInventoryItems(rewards, Source, "", true);
}

// Picks the weekly rewards only. Those of other renew types are first paid by
// ProcessSubscriptionsOnInit, once their period has passed.
std::vector<RewardData> SubscriptionHelper::GetSubscriptionRewards(IAPItemType id) {
    std::vector<RewardData> rewards;
    if (const SubscriptionDataItem* item = DataItem(id))
        for (const auto& reward : item->Rewards)
            if (reward.renewType == RenewType::Weekly) rewards.push_back(reward.rewardData);
    return rewards;
}

// Collects the subscriptions that have both a receipt and store details, reports each to
// analytics, then settles them all in one call. A stored product that does not make it into the
// list is removed there.
void SubscriptionHelper::ScanStoreSubscriptions() {
    const int now = Now();
    std::vector<StoreSubscription> entries;
    for (const IAPDataItem& entry : IAPHelper::Data().Items) {
        if (entry.ProductType != sdk::StoreProductType::Subscription) continue;
        const auto product = sdk::StoreSdk::GetProduct(entry.GetNameWithPrefix());
        if (!product || !product->HasReceipt()) continue;
        const auto info = sdk::StoreSdk::GetSubscriptionInfo(product->id);
        if (!info) continue;
        // Rewards accrue up to now or up to the expiry, whichever is earlier, so time after the
        // end of a subscription pays nothing.
        const int horizon = static_cast<int>(std::min<int64_t>(now, info->expireDate));
        entries.emplace_back(entry.EnumValue, horizon);
        const std::optional<std::string> orderId = OrderId(product->receipt);

        // The store's product is matched to its stored item through the catalogue.
        const IAPDataItem* matched = IAPHelper::FindItem(product->id);
        SubscriptionPersistedData data = GetPersistedData();
        // A product that FindItem does not know matches no item and is handled as a lost record.
        auto it = std::find_if(data.Items.begin(), data.Items.end(),
                               [&](const auto& i) { return matched && i.Id == matched->EnumValue; });
        if (it == data.Items.end()) {
            // A receipt whose record was lost: kept again from now on, paying
            // only periods that begin after this start.
            engine::Log::Error("Subscription item couldn't be found");
            // StartTime takes the store's purchase date, while the paid-up time is now; the weeks
            // in between are not paid again.
            data.Items.push_back(NewItem(entry.EnumValue, static_cast<int>(info->purchaseDate), "restore", now));
            SetPersistedData(data);
            // push_back may move the items in memory, so the iterator is taken again before the
            // analytics fields below read from it.
            it = data.Items.end() - 1;
        }
        ParameterDictionary p;
        p.Set("cancelDate", info->cancelDate ? DateText(info->cancelDate) : std::string());
        p.Set("expireDate", DateText(info->expireDate));
        p.Set("productId", info->productId);
        p.Set("isCancelled", info->isCancelled);
        p.Set("isSubscribed", info->isSubscribed);
        p.Set("isExpired", info->isExpired);
        p.Set("subscriptionDate", DateText(it->StartTime));
        p.Set("purchaseId", it->PurchaseUuid);
        if (orderId) p.Set("orderId", *orderId);
        AnalyticsManager::SendEvent("subscription_details", p);
        engine::Log::Info(fmt::format(
            "--- Subscription: {0} isSubscribed: {1}, isCancelled: {2}, isExpired: {3}, "
            "expireDate: {4}",
            product->id, info->isSubscribed, info->isCancelled, info->isExpired, DateText(info->expireDate)));
    }
    ProcessSubscriptionsOnInit(entries);
}

// Settles each stored record against the store's list: a record without an entry is removed, and
// the others are paid for every whole period between their paid-up time and the horizon.
void SubscriptionHelper::ProcessSubscriptionsOnInit(const std::vector<StoreSubscription>& storeSubscriptions) {
    State& s = S();
    SubscriptionPersistedData data = GetPersistedData();
    const int last = data.LastRewardCollectTime;
    // The loop walks a copy because RemoveSubscription and SetPersistedData change the stored list
    // on the way. For the same reason the data is fetched again for each item.
    const std::vector<SubscriptionPersistedDataItem> items = data.Items;
    for (const auto& stored : items) {
        const auto entry = std::find_if(storeSubscriptions.begin(), storeSubscriptions.end(),
                                        [&](const StoreSubscription& e) { return e.first == stored.Id; });
        if (entry == storeSubscriptions.end()) {
            RemoveSubscription(stored.Id);
            continue;
        }
        data = GetPersistedData();
        auto item =
            std::find_if(data.Items.begin(), data.Items.end(), [&](const auto& i) { return i.Id == stored.Id; });
        const SubscriptionDataItem* dataItem = DataItem(stored.Id);
        // A product without a catalogue entry keeps its record unchanged, since there is nothing
        // to pay.
        if (item == data.Items.end() || !dataItem) continue;
        const int horizon = entry->second;
        // Whole periods per renew type, counted once for all its rewards.
        std::map<RenewType, int64_t> counts;
        for (const auto& reward : dataItem->Rewards) {
            if (counts.count(reward.renewType)) continue;
            // A record of an earlier build has no paid-up time: its last
            // collection stands for it.
            const int paid = item->PaidUpTo.try_emplace(reward.renewType, last).first->second;
            // A weekly reward paid up to 1000000 with a horizon of 2500000 has 1500000 seconds
            // elapsed, which is 2 whole weeks of 604800. PaidUpTo then becomes 2209600, and the
            // remaining 290400 seconds count toward the next week.
            const int64_t elapsed = static_cast<int64_t>(horizon) - paid;
            // Without the check for a positive value, a horizon more than one period before the
            // paid-up time would give a negative count and move PaidUpTo back.
            counts[reward.renewType] = elapsed > 0 ? elapsed / PeriodSeconds(reward.renewType) : 0;
        }
        for (const auto& reward : dataItem->Rewards)
            for (int64_t i = 0; i < counts[reward.renewType]; ++i) {
                s._rewardsToGive.push_back(reward.rewardData);
                // The inventory gets the reward here, once per missed period; the list filled
                // beside it is what the reward screen is given.
                InventoryHelper::AddInventoryItem(reward.rewardData, Source, "", true);
            }
        // Advances by whole periods, not to the horizon, so the started period is not lost. A
        // count of 0 still stores the time that try_emplace added, which matters because
        // LastRewardCollectTime moves on at each start.
        for (const auto& [type, count] : counts)
            item->PaidUpTo[type] = static_cast<int>(item->PaidUpTo[type] + count * PeriodSeconds(type));
        SetPersistedData(data);
    }
    if (!s._rewardsToGive.empty())
        RewardScreenHelper::SetRewardData(RewardScreenType::SubscriptionWeeklyRewards, s._rewardsToGive);
    // Fetched again because the local copy may still hold records removed in the loop, and storing
    // it would bring them back.
    data = GetPersistedData();
    data.LastRewardCollectTime = Now();
    SetPersistedData(data);
}

// Does nothing for a product without a record. The no-ads item is taken away only when this
// product granted it and no other owned product does.
void SubscriptionHelper::RemoveSubscription(IAPItemType id) {
    SubscriptionPersistedData data = GetPersistedData();
    auto it = std::find_if(data.Items.begin(), data.Items.end(), [id](const auto& i) { return i.Id == id; });
    if (it == data.Items.end()) return;
    // Erased before the no-ads check, which goes through the remaining items of this same list.
    data.Items.erase(it);
    if (GrantsNoAds(id) && !OtherOwnedProductGrantsNoAds(id, data))
        InventoryHelper::SetInventoryItem(InventoryItemType::NoAds, 0);
    SetPersistedData(data);
}

// Tells only whether a record is kept. It does not ask the store or look at an expiry, so the
// answer changes with a purchase or a scan.
bool SubscriptionHelper::IsSubscriptionActive(IAPItemType id) {
    const auto items = GetPersistedData().Items;
    return std::any_of(items.begin(), items.end(), [id](const auto& i) { return i.Id == id; });
}

bool SubscriptionHelper::ShouldShowSubscriptionFlow() {
    if (!ConfigSystem::GetBool(ConfigKey::SubscriptionEnabled) || LimitedTimeOfferHelper::IsActive()) return false;
    const int level = LevelHelper::GetLevelIndex();
    // Levels 11, 14 and 17 are fixed; above 21 every sixth level follows, starting with 23, 29 and
    // 35.
    return level == 11 || level == 14 || level == 17 || (level > 21 && (level + 1) % 6 == 0);
}

// Holds the rewards the scan has already put in the inventory, so adding them again from here
// would pay twice.
const std::vector<RewardData>& SubscriptionHelper::RewardsToGive() { return S()._rewardsToGive; }

}  // namespace quorlin
