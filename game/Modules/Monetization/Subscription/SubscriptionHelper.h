#pragma once
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "game/Modules/Monetization/InAppPurchasing/IAPItemType.h"
#include "game/Modules/Utility/Inventory/RewardData.h"
#include "game/Modules/Utility/Persistence/PersistedItem.h"

namespace quorlin {

class IAPTrack;

enum class RenewType { Daily = 0, Weekly = 1, Monthly = 2, Yearly = 3 };

struct SubscriptionReward {
    RenewType renewType = RenewType::Weekly;
    RewardData rewardData;
};
struct SubscriptionDataItem {
    IAPItemType Id = IAPItemType::limited_sub;
    RenewType renewType = RenewType::Weekly;  // read by no code
    std::vector<SubscriptionReward> Rewards;
};
struct SubscriptionData {
    std::vector<SubscriptionDataItem> Items;
};

struct SubscriptionPersistedDataItem {
    IAPItemType Id = IAPItemType::limited_sub;
    int StartTime = 0;
    std::string PurchaseUuid;
    // Per renew type of the item's rewards: the time its periods are paid up
    // to. It moves only forward, by the whole periods paid.
    std::map<RenewType, int> PaidUpTo;
};
struct SubscriptionPersistedData {
    int LastRewardCollectTime = 0;
    std::vector<SubscriptionPersistedDataItem> Items;
};

// The subscriptions the player bought ("SubscriptionPersistedData"): rewards
// once at purchase, then for every whole period the store's receipt lasts,
// collected once per start when the store has initialised; a subscription the
// store no longer reports is removed, and with it the no-ads it granted unless
// another owned product grants no-ads too.
class SubscriptionHelper {
public:
    struct PersistentTypes {
        static inline const PersistedItem<std::string> SubscriptionPersistedData{"SubscriptionPersistedData", ""};
    };
    static constexpr const char* SubscriptionDataFileName = "SubscriptionData";
    static constexpr const char* Source = "subscription";
    // One subscription the store holds a receipt for: its product and the
    // time up to which it can pay (the expiry, at most now).
    using StoreSubscription = std::pair<IAPItemType, int>;

    static int PeriodSeconds(RenewType type);
    static const SubscriptionData& Data();
    static SubscriptionPersistedData GetPersistedData();
    static void SetPersistedData(const SubscriptionPersistedData& data);

    static void ProcessSubscriptionPurchase(IAPItemType id, bool isRestore, const IAPTrack& track);
    static void GiveSubscriptionRewardsOnPurchase(IAPItemType id);
    static std::vector<RewardData> GetSubscriptionRewards(IAPItemType id);
    // The scan after the store initialised: every subscription product of the
    // catalogue with a receipt, its details sent, then the collection.
    static void ScanStoreSubscriptions();
    static void ProcessSubscriptionsOnInit(const std::vector<StoreSubscription>& storeSubscriptions);
    static void RemoveSubscription(IAPItemType id);
    static bool IsSubscriptionActive(IAPItemType id);
    static bool ShouldShowSubscriptionFlow();
    // The rewards the collection of this run handed out.
    static const std::vector<RewardData>& RewardsToGive();
};

}  // namespace quorlin
