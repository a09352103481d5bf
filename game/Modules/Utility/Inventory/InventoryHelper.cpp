/*
 * Keeps the player's item counts, with the preference store as the source of truth and one State
 * holding what is derived from the resource or lives only in memory. A grant or spend writes the
 * store first, then notifies the type's trackers and sends analytics, so both see the new count.
 * Timed items carry a count of seconds and an absolute end time; the tick lowers the count, and a
 * focus gain recomputes it from the end time. Delayed grants sit in the stored count as well as in
 * a pending amount, which is subtracted only from what trackers are shown.
 */
#include "game/Modules/Utility/Inventory/InventoryHelper.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>

#include "engine/Log.h"
#include "engine/Statics.h"
#include "game/Modules/Analytics/AnalyticsManager.h"
#include "game/Modules/Analytics/ServerAnalyticsPlatform.h"
#include "game/Modules/Utility/Focus/FocusHelper.h"
#include "game/Modules/Utility/Inventory/InventoryData.h"
#include "game/Modules/Utility/Inventory/InventoryPersistence.h"
#include "game/Modules/Utility/Timer/TimerHelper.h"
#include "game/Modules/Utils/DateTimeUtils.h"
#include "game/Modules/Utils/StringExtensions.h"

namespace quorlin {
namespace {
constexpr size_t kTypes = InventoryItemTypeCount;
// Slot 0 gets a place too, so that slot numbers index the arrays directly.
constexpr size_t kSlots = AnalyticsMapping::LastSlot + 1;

size_t Index(InventoryItemType type) { return static_cast<size_t>(type); }
bool Valid(InventoryItemType type) { return InventoryItemTypes::IsValid(static_cast<int>(type)); }

// Lookup tables built once from the resource, plus the session's pending amounts, tracker events
// and subscriptions. Pending amounts are not written to the store, so they start at 0 with each
// new State while the granted counts remain.
struct State {
    std::vector<InventoryDataItem> items;
    std::array<int, kTypes> itemIndex;  // first resource entry of each type, -1 when none
    std::vector<InventoryItemType> timedItems;
    std::array<int, kSlots> slotType;  // the type the resource maps to each slot, -1 when none
    std::array<int, kTypes> delayed{};
    std::array<engine::Event<int>, kTypes> events;

    bool initialized = false;
    AnalyticsManager::Subscription counts;
    engine::Event<ParameterDictionary&>::Handle serverParameters;
    engine::Event<>::Handle focus;
    TimerHelper::Subscription tick;

    // The index tables are filled with -1 before the loop, since the loop reads them to detect a
    // type or slot that is already taken.
    State() {
        itemIndex.fill(-1);
        slotType.fill(-1);
        items = InventoryData::Load().Items;
        for (size_t i = 0; i < items.size(); ++i) {
            // The dereference relies on InventoryData::Parse having dropped entries whose name is
            // no item type.
            const InventoryItemType type = *InventoryItemTypes::Parse(items[i].name);
            // The first entry of a type wins. A later one stays in `items`, but no index points to
            // it, so its default, timed flag and slot have no effect on lookups by type.
            if (itemIndex[Index(type)] >= 0) {
                engine::Log::Error("InventoryData: a second entry for " + items[i].name + " is ignored");
                continue;
            }
            itemIndex[Index(type)] = static_cast<int>(i);
            if (items[i].isTimed) timedItems.push_back(type);
            const auto slot = static_cast<size_t>(items[i].mappingEnum);
            // Slot 0 means the item is not mapped. When two types name the same slot, the first
            // one in the resource keeps it.
            if (slot > 0 && slot < kSlots && slotType[slot] < 0) slotType[slot] = static_cast<int>(type);
        }
        // A type without an entry still works, with a default of 0, no timing and no analytics
        // slot.
        for (size_t t = 0; t < kTypes; ++t)
            if (itemIndex[t] < 0)
                engine::Log::Error(fmt::format("InventoryData: no entry for {}",
                                               InventoryItemTypes::Name(static_cast<InventoryItemType>(t))));
    }
};
State& S() { return engine::StaticState<State>::Get(); }

// Until a count is first written, the resource's default stands in for it, so a fresh install
// needs no set-up step.
int Stored(InventoryItemType type) { return InventoryPersistence::Get(type, InventoryHelper::GetDefaultValue(type)); }

int Pending(InventoryItemType type) { return Valid(type) ? S().delayed[Index(type)] : 0; }

// What a counter shows: pending grants held back, never a negative number.
int Visible(InventoryItemType type) { return std::max(Stored(type) - Pending(type), 0); }

// Trackers get the visible count: with 120 stored and 20 pending they receive 100. The store is
// not read when nobody listens.
void Notify(InventoryItemType type) {
    if (!Valid(type)) return;
    engine::Event<int>& trackers = S().events[Index(type)];
    if (trackers.Count() > 0) trackers.Invoke(Visible(type));
}

// Joins one value per slot with commas. A skipped slot leaves no empty field, so the reader must
// know which slots are left out to match positions to slots.
std::string JoinSlots(int first, int last, bool skipPreBoosters, const std::function<int(int slot)>& value) {
    std::string text;
    for (int slot = first; slot <= last; ++slot) {
        if (skipPreBoosters && AnalyticsMapping::IsPreBooster(static_cast<AnalyticsMappingEnum>(slot))) continue;
        if (!text.empty()) text += ',';
        text += std::to_string(value(slot));
    }
    return text;
}

// A slot no type maps to reports 0, which keeps the later positions in place. Counts above the cap
// are cut: 12 lives report as 9, the cap of slot 8.
int CappedCount(int slot) {
    const int type = S().slotType[static_cast<size_t>(slot)];
    if (type < 0) return 0;
    return std::min(Stored(static_cast<InventoryItemType>(type)),
                    AnalyticsMapping::GetLimitForType(static_cast<AnalyticsMappingEnum>(slot)));
}

// Yields 17 values, slots 1 to 17, because the pre-boosters fill 18 to 23 and are reported
// separately.
std::string GetInventoryCounts() {
    return JoinSlots(AnalyticsMapping::FirstSlot, AnalyticsMapping::LastSlot, true, CappedCount);
}

// Yields six values, slots 18 to 23.
std::string GetPreBoosterCounts() {
    return JoinSlots(static_cast<int>(AnalyticsMappingEnum::pre_booster_1), AnalyticsMapping::LastSlot, false,
                     CappedCount);
}

// Yields 23 values, pre-boosters included, with 0 for a slot that none of the rewards maps to. The
// amounts are those of the change itself, not the counts held, and are capped per slot.
std::string GetGainOrSpendInventoryCounts(std::span<const RewardData> rewards) {
    return JoinSlots(AnalyticsMapping::FirstSlot, AnalyticsMapping::LastSlot, false, [&](int slot) {
        for (const RewardData& r : rewards) {
            const InventoryDataItem* item = InventoryHelper::GetDataItem(r.Type);
            if (item && static_cast<int>(item->mappingEnum) == slot)
                return std::min(r.Amount, AnalyticsMapping::GetLimitForType(item->mappingEnum));
        }
        return 0;
    });
}

// "inventory_gain" / "inventory_spend" for a set of rewards.
void SendChange(const char* eventName, const char* amountKey, const char* suffix, std::span<const RewardData> rewards,
                const std::string& source, const std::string& custom) {
    // The callers store the change before coming here, so the counts gathered now already include
    // it.
    ParameterDictionary parameters{{amountKey, GetGainOrSpendInventoryCounts(rewards)},
                                   {"source", source},
                                   {"custom", custom},
                                   {"inventory_counts_2", GetPreBoosterCounts()}};
    ParameterDictionary customParameters;
    for (const RewardData& r : rewards) {
        // One key per type: a type given twice reports the sum of its amounts.
        const std::string key = StringExtensions::ToUnderscoreCase(InventoryItemTypes::Name(r.Type)) + suffix;
        // The sum is kept in 64 bits, because two int amounts such as 2000000000 each add up to
        // 4000000000, which an int cannot hold.
        int64_t amount = r.Amount;
        if (const ParamValue* earlier = customParameters.TryGet(key)) {
            int64_t previous = 0;
            earlier->TryGetInteger(previous);
            amount += previous;
        }
        // A sum that fits is sent as an int; only a larger one is sent as a 64-bit value.
        customParameters.Set(key, amount >= INT32_MIN && amount <= INT32_MAX ? ParamValue(static_cast<int>(amount))
                                                                             : ParamValue(amount));
    }
    customParameters.Set("source", source);
    customParameters.Set("custom", custom);
    AnalyticsManager::SendEvent(eventName, std::move(parameters), std::move(customParameters));
}

void AddCountsToAnyEvent(ParameterDictionary& parameters) { parameters.Set("inventory_counts", GetInventoryCounts()); }

// Reports every type by name, uncapped and with pending amounts included, unlike the slot lists.
// The ordered JSON object keeps the keys in enum order.
void AddServerAnyEventParameters(ParameterDictionary& parameters) {
    nlohmann::ordered_json counts = nlohmann::ordered_json::object();
    for (int t = 0; t < InventoryItemTypeCount; ++t) {
        const auto type = static_cast<InventoryItemType>(t);
        counts[StringExtensions::ToUnderscoreCase(InventoryItemTypes::Name(type))] = Stored(type);
    }
    parameters.Set("inventory_parameters", ParamValue::Json(std::move(counts)));
}

// Runs the timed counts down by one second. The stored end time is left alone: it is absolute, so
// count and clock approach it together.
void OnSecondPass() {
    const auto timed = S().timedItems;
    for (InventoryItemType type : timed) {
        // A timed item whose whole count is still flying to its counter does not run down.
        if (Stored(type) - Pending(type) > 0) InventoryHelper::DecreaseInventoryItem(type, 1);
    }
}

// Recomputes timed counts after time in which ticks may not have run. With end 10000, count 600
// and now 9700, the start works out as 9400, which is not in the future, so the count becomes 300.
// With now 9000, the start 9400 lies past 9005 and the item is forfeited.
void OnFocusGained() {
    const int64_t now = DateTimeUtils::GetSecondsSinceEpochUTC();
    const auto timed = S().timedItems;
    for (InventoryItemType type : timed) {
        const int count = Stored(type);
        // An item that has run out is skipped, so a leftover end time cannot bring it back.
        if (count <= 0) continue;
        const int64_t end = InventoryPersistence::GetEndTime(type);
        if (end - count > now + InventoryHelper::TIME_HACK_TOLERANCE) {
            // The item would have started in the future: the clock was set back.
            InventoryHelper::UpdateInventoryItemEndTime(type, 0);
            // With the count at 0, later focus gains skip the item until something is granted or
            // set again.
            InventoryHelper::SetInventoryItem(type, 0);
        } else {
            // An end time already passed gives a negative difference, which is stored as 0.
            InventoryHelper::SetInventoryItem(type, static_cast<int>(std::max<int64_t>(end - now, 0)));
        }
    }
}

int DebugRead(InventoryItemType type) { return InventoryHelper::GetInventoryItem(type); }
void DebugWrite(InventoryItemType type, int value) { InventoryHelper::SetInventoryItem(type, value); }
// The count must be written first, because the end time is derived from the stored count: 300
// written here ends the item at now plus 300.
void DebugWriteTimed(InventoryItemType type, int value) {
    InventoryHelper::SetInventoryItem(type, value);
    InventoryHelper::UpdateInventoryItemEndTime(type, 0);
}
}  // namespace

// Connects the analytics, focus and timer callbacks. The flag makes a repeated call return before
// it subscribes again.
void InventoryHelper::Init() {
    State& s = S();
    if (s.initialized) return;
    s.initialized = true;
    s.counts = AnalyticsManager::GatherAnyEventParameters(AddCountsToAnyEvent);
    s.serverParameters = ServerAnalyticsPlatform::AnyEventParameters().Subscribe(AddServerAnyEventParameters);
    s.focus = FocusHelper::OnFocusGained().Subscribe(OnFocusGained);
    s.tick = TimerHelper::RegisterToTimer(OnSecondPass);
}

// With `isDelayed` the result is the count a tracker would show; without it, the full stored
// count, pending grants included.
int InventoryHelper::GetInventoryItem(InventoryItemType type, bool isDelayed) {
    return isDelayed ? Visible(type) : Stored(type);
}

// Tests the stored count, so a delayed grant can be spent while its reward is still on the way to
// the counter.
bool InventoryHelper::HasEnoughAmount(InventoryItemType type, int amount) { return Stored(type) >= amount; }

bool InventoryHelper::TrySpendItem(InventoryItemType type, int amount, const std::string& source,
                                   const std::string& custom) {
    // Rejected because subtracting a negative amount would add items.
    if (amount < 0) {
        engine::Log::Error(fmt::format("Inventory: cannot spend a negative amount ({} of {}, source {})", amount,
                                       InventoryItemTypes::Name(type), source));
        return false;
    }
    if (!Valid(type) || !HasEnoughAmount(type, amount)) return false;
    InventoryPersistence::Set(type, std::max(Stored(type) - amount, 0));
    Notify(type);
    const RewardData spent(type, amount);
    // Sent last, so that the counts in the event are those after the spend.
    SendChange("inventory_spend", "spend_amount", "_spend", std::span<const RewardData>(&spent, 1), source, custom);
    return true;
}

void InventoryHelper::AddInventoryItem(InventoryItemType type, int amount, const std::string& source,
                                       const std::string& custom, bool delayed) {
    Grant(RewardData(type, amount), true, source, delayed, custom);
}

void InventoryHelper::AddInventoryItem(const RewardData& rewardData, const std::string& source,
                                       const std::string& custom, bool delayed) {
    Grant(rewardData, true, source, delayed, custom);
}

// Shared path of all grants. The order of steps matters: the end time is computed from the old
// count, the pending amount is raised before trackers are notified, and the event is sent after
// the store is written.
void InventoryHelper::Grant(const RewardData& reward, bool shouldSendAnalytics, const std::string& source, bool delayed,
                            const std::string& custom) {
    const InventoryItemType type = reward.Type;
    if (!Valid(type)) {
        engine::Log::Error(fmt::format("Inventory: unknown item type {} from {}", static_cast<int>(type), source));
        return;
    }
    // The end time is re-anchored on every grant.
    UpdateInventoryItemEndTime(type, reward.Amount);
    const int count = Stored(type);
    // Raised by the same amount as the store, so the visible count holds still: 50 plus a delayed
    // 20 stores 70, holds back 20 and still shows 50.
    if (delayed) S().delayed[Index(type)] += reward.Amount;
    // A negative stored count counts as 0.
    InventoryPersistence::Set(type, count < 0 ? reward.Amount : count + reward.Amount);
    if (shouldSendAnalytics)
        SendChange("inventory_gain", "gain_amount", "_gain", std::span<const RewardData>(&reward, 1), source, custom);
    Notify(type);
}

void InventoryHelper::AddInventoryItems(std::span<const RewardData> rewardDatas, const std::string& source,
                                        const std::string& custom, bool delayed) {
    // The single grants stay silent, so that the whole set goes out as one event once all counts
    // are stored.
    for (const RewardData& reward : rewardDatas) Grant(reward, false, source, delayed, custom);
    SendChange("inventory_gain", "gain_amount", "_gain", rewardDatas, source, custom);
}

// The end time is not touched, so for a timed item the caller must also call
// UpdateInventoryItemEndTime, or the next focus gain replaces the count with one based on the old
// end.
void InventoryHelper::SetInventoryItem(InventoryItemType type, int amount) {
    if (!Valid(type)) return;
    InventoryPersistence::Set(type, amount);
    Notify(type);
}

// Lowers the count to 0 at most and sends no analytics; TrySpendItem is the path for reported
// spending.
void InventoryHelper::DecreaseInventoryItem(InventoryItemType type, int amount) {
    if (!Valid(type)) return;
    InventoryPersistence::Set(type, std::max(Stored(type) - amount, 0));
    Notify(type);
}

// Releases held-back amounts to the trackers without changing the store. With 70 stored and 20
// pending, two calls of 10 show 60 and then 70. Releasing more than is pending leaves 0, so a
// counter never shows more than is stored.
void InventoryHelper::ReduceDelayed(InventoryItemType type, int amount) {
    if (!Valid(type)) return;
    int& pending = S().delayed[Index(type)];
    pending = std::max(pending - amount, 0);
    Notify(type);
}

// Sets the end to now plus the stored count plus `amount`, a negative count being taken as 0, as
// in Grant. An amount of 0 re-anchors the end to the count as stored. Items that are not timed are
// left alone.
void InventoryHelper::UpdateInventoryItemEndTime(InventoryItemType type, int amount) {
    if (!IsTimedItem(type)) return;
    const int64_t count = Stored(type);
    const int64_t now = DateTimeUtils::GetSecondsSinceEpochUTC();
    InventoryPersistence::SetEndTime(type, static_cast<int>((count < 0 ? amount : count + amount) + now));
}

// Decided by the resource's isTimed flag, not by the type's name.
bool InventoryHelper::IsTimedItem(InventoryItemType type) {
    const auto& timed = S().timedItems;
    return std::find(timed.begin(), timed.end(), type) != timed.end();
}

// The ranges are enum values: 1 to 6 are Booster1 to Booster3 with their timed forms, 12 to 17 the
// pre-boosters with theirs, 19 and 20 Booster4 and its timed form. Renumbering the enum means
// changing them here.
bool InventoryHelper::IsBoosterType(InventoryItemType type) {
    const int v = static_cast<int>(type);
    return (v >= 1 && v <= 6) || (v >= 12 && v <= 17) || v == 19 || v == 20;
}

// Only UnlimitedLifeTimed is formatted as a time; other types give the plain number.
std::string InventoryHelper::GetAmountString(const RewardData& reward) {
    if (reward.Type == InventoryItemType::UnlimitedLifeTimed) return DateTimeUtils::GetSecondsString(reward.Amount);
    return std::to_string(reward.Amount);
}

// An invalid type or empty callback gives an empty handle and no call. Otherwise the callback runs
// once before this returns, so whatever it uses must be ready by then.
InventoryHelper::TrackerHandle InventoryHelper::RegisterTracker(InventoryItemType type, Tracker callback) {
    if (!Valid(type) || !callback) return {};
    TrackerHandle handle = S().events[Index(type)].Subscribe(callback);
    callback(Visible(type));
    return handle;
}

// The handle alone identifies the subscription, so the type plays no part.
void InventoryHelper::RemoveTracker(InventoryItemType, TrackerHandle& handle) { handle.Reset(); }

// Without `delay` the trackers get the full stored count, but nothing is released: the next
// ordinary notification holds the pending amount back again.
void InventoryHelper::TriggerTracker(InventoryItemType type, bool delay) {
    if (!Valid(type)) return;
    engine::Event<int>& trackers = S().events[Index(type)];
    if (trackers.Count() > 0) trackers.Invoke(delay ? Visible(type) : Stored(type));
}

// The pointer refers into State's own list, which is not changed after construction; callers must
// not free it.
const InventoryDataItem* InventoryHelper::GetDataItem(InventoryItemType type) {
    if (!Valid(type)) return nullptr;
    const int index = S().itemIndex[Index(type)];
    return index < 0 ? nullptr : &S().items[static_cast<size_t>(index)];
}

int InventoryHelper::GetDefaultValue(InventoryItemType type) {
    const InventoryDataItem* item = GetDataItem(type);
    return item ? item->defaultValue : 0;
}

// The raw resource list, which can include repeated entries that the lookups by type ignore.
const std::vector<InventoryDataItem>& InventoryHelper::Items() { return S().items; }

// The reads below return the stored count, and the writes go through SetInventoryItem, so trackers
// are updated but no gain or spend is reported.
int InventoryHelper::CoinsSr() { return DebugRead(InventoryItemType::Currency1); }
void InventoryHelper::CoinsSr(int value) { DebugWrite(InventoryItemType::Currency1, value); }
int InventoryHelper::Booster1Sr() { return DebugRead(InventoryItemType::Booster1); }
void InventoryHelper::Booster1Sr(int value) { DebugWrite(InventoryItemType::Booster1, value); }
int InventoryHelper::Booster2Sr() { return DebugRead(InventoryItemType::Booster2); }
void InventoryHelper::Booster2Sr(int value) { DebugWrite(InventoryItemType::Booster2, value); }
int InventoryHelper::Booster3Sr() { return DebugRead(InventoryItemType::Booster3); }
void InventoryHelper::Booster3Sr(int value) { DebugWrite(InventoryItemType::Booster3, value); }
int InventoryHelper::Booster4Sr() { return DebugRead(InventoryItemType::Booster4); }
void InventoryHelper::Booster4Sr(int value) { DebugWrite(InventoryItemType::Booster4, value); }
int InventoryHelper::PreBooster1Sr() { return DebugRead(InventoryItemType::PreBooster1); }
void InventoryHelper::PreBooster1Sr(int value) { DebugWrite(InventoryItemType::PreBooster1, value); }
int InventoryHelper::PreBooster2Sr() { return DebugRead(InventoryItemType::PreBooster2); }
void InventoryHelper::PreBooster2Sr(int value) { DebugWrite(InventoryItemType::PreBooster2, value); }
int InventoryHelper::PreBooster3Sr() { return DebugRead(InventoryItemType::PreBooster3); }
void InventoryHelper::PreBooster3Sr(int value) { DebugWrite(InventoryItemType::PreBooster3, value); }
int InventoryHelper::Booster1TimedSr() { return DebugRead(InventoryItemType::Booster1Timed); }
void InventoryHelper::Booster1TimedSr(int value) { DebugWriteTimed(InventoryItemType::Booster1Timed, value); }
int InventoryHelper::Booster2TimedSr() { return DebugRead(InventoryItemType::Booster2Timed); }
void InventoryHelper::Booster2TimedSr(int value) { DebugWriteTimed(InventoryItemType::Booster2Timed, value); }
int InventoryHelper::WheelOfTicketSr() { return DebugRead(InventoryItemType::WheelSpinTicket); }
void InventoryHelper::WheelOfTicketSr(int value) { DebugWrite(InventoryItemType::WheelSpinTicket, value); }

}  // namespace quorlin
