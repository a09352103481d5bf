#pragma once
#include <concepts>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "engine/Event.h"
#include "game/Modules/Utility/Inventory/InventoryDataItem.h"
#include "game/Modules/Utility/Inventory/InventoryItemType.h"
#include "game/Modules/Utility/Inventory/RewardData.h"

namespace quorlin {

// The one path to read, grant and spend what the player owns. Counts live in
// the preference store; every grant and spend names a source and is reported
// ("inventory_gain", "inventory_spend"), and every other event carries the
// counts. Timed items count seconds: the one-second tick runs them down and
// they are re-derived from their stored end time when the application regains
// focus. A "delayed" grant is stored at once but held back from the trackers
// until ReduceDelayed releases it (when the flying reward reaches its counter).
class InventoryHelper {
public:
    // A clock that went back more than this many seconds forfeits timed items.
    static constexpr int TIME_HACK_TOLERANCE = 5;

    using Tracker = std::function<void(int)>;
    using TrackerHandle = engine::Event<int>::Handle;

    // Start-up hook before the first scene.
    static void Init();

    static int GetInventoryItem(InventoryItemType type, bool isDelayed = false);
    static bool HasEnoughAmount(InventoryItemType type, int amount);
    // False, and nothing changes, when the player holds less than `amount`.
    static bool TrySpendItem(InventoryItemType type, int amount, const std::string& source,
                             const std::string& custom = "");

    static void AddInventoryItem(InventoryItemType type, int amount, const std::string& source,
                                 const std::string& custom = "", bool delayed = false);
    static void AddInventoryItem(const RewardData& rewardData, const std::string& source,
                                 const std::string& custom = "", bool delayed = false);
    // The grant itself; analytics only when asked. Takes a real bool only, so
    // that a text never binds to the flag.
    template <class B>
    requires std::same_as<B, bool>
    static void AddInventoryItem(const RewardData& rewardData, B shouldSendAnalytics, const std::string& source,
                                 bool delayed = false, const std::string& custom = "") {
        Grant(rewardData, shouldSendAnalytics, source, delayed, custom);
    }
    // Grants each reward in order, then reports them as one "inventory_gain".
    static void AddInventoryItems(std::span<const RewardData> rewardDatas, const std::string& source,
                                  const std::string& custom = "", bool delayed = false);

    // Stores `amount` as it is (no floor, no analytics) and notifies.
    static void SetInventoryItem(InventoryItemType type, int amount);
    static void DecreaseInventoryItem(InventoryItemType type, int amount);
    static void ReduceDelayed(InventoryItemType type, int amount);
    static void UpdateInventoryItemEndTime(InventoryItemType type, int amount);

    static bool IsTimedItem(InventoryItemType type);
    static bool IsBoosterType(InventoryItemType type);
    static std::string GetAmountString(const RewardData& reward);

    // The tracker is called at once and after every change with the count
    // the player should see (pending amounts held back, never below 0).
    [[nodiscard]] static TrackerHandle RegisterTracker(InventoryItemType type, Tracker callback);
    static void RemoveTracker(InventoryItemType type, TrackerHandle& handle);
    static void TriggerTracker(InventoryItemType type, bool delay);

    // The resource entry of a type; null for a type the resource lacks.
    static const InventoryDataItem* GetDataItem(InventoryItemType type);
    static int GetDefaultValue(InventoryItemType type);
    static const std::vector<InventoryDataItem>& Items();

    // Debug-console options: reading gives the count, writing sets it; the
    // timed boosters then end at now plus the new count.
    static int CoinsSr();
    static void CoinsSr(int value);
    static int Booster1Sr();
    static void Booster1Sr(int value);
    static int Booster2Sr();
    static void Booster2Sr(int value);
    static int Booster3Sr();
    static void Booster3Sr(int value);
    static int Booster4Sr();
    static void Booster4Sr(int value);
    static int PreBooster1Sr();
    static void PreBooster1Sr(int value);
    static int PreBooster2Sr();
    static void PreBooster2Sr(int value);
    static int PreBooster3Sr();
    static void PreBooster3Sr(int value);
    static int Booster1TimedSr();
    static void Booster1TimedSr(int value);
    static int Booster2TimedSr();
    static void Booster2TimedSr(int value);
    static int WheelOfTicketSr();
    static void WheelOfTicketSr(int value);

private:
    static void Grant(const RewardData& reward, bool shouldSendAnalytics, const std::string& source, bool delayed,
                      const std::string& custom);
};

}  // namespace quorlin
