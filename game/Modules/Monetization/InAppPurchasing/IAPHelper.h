#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/Event.h"
#include "game/Modules/Analytics/ParameterDictionary.h"
#include "game/Modules/Monetization/InAppPurchasing/IAPData.h"
#include "game/Modules/Monetization/InAppPurchasing/IAPItemType.h"
#include "game/Modules/Monetization/InAppPurchasing/IAPResultType.h"
#include "game/Modules/Monetization/InAppPurchasing/IAPTrack.h"
#include "game/Modules/Utility/Initializer/IInitializable.h"
#include "game/Modules/Utility/Persistence/PersistedItem.h"

namespace engine {
class GameObject;
}

namespace quorlin {

class BaseIAPPlatform;

// The one entry through which game code buys a product, asks for its price,
// restores purchases and hears that a product was granted. Behind it sits
// one store platform (the Android one) on the persistent purchase object
// made from the template "IAPManager".
//
// Every store transaction is granted once: its grant, the stored changes of
// the OnItemBought listeners and the record of the granted transaction are
// one preference-store transaction, committed before the store is told the
// transaction is finished; a transaction the store delivers again after that
// is only finished.
class IAPHelper : public IInitializable {
public:
    struct AnalyticsEventTypes {
        static constexpr const char* PurchaseAttempt = "purchase_attempt";
        static constexpr const char* PurchaseApproved = "purchase_approved";
        static constexpr const char* PurchaseFailed = "purchase_failed";
        static constexpr const char* InAppPurchase = "in_app_purchase";
    };
    struct PersistedTypes {
        // The store transactions already granted, with their product and
        // attempt id: a JSON list of {"transactionId", "productId", "purchaseUuid"}.
        static inline const PersistedItem<std::string> GrantedTransactions{"iap_granted_transactions", "[]"};
    };
    using ItemBoughtHandle = engine::Event<const IAPTrack&>::Handle;

    // Start-up hook: the start-up item InAppPurchasing, holding the loading
    // screen until the store answered (at most 10 s).
    static void AddToInitializer();
    void Initialize(std::function<void(InitializableType)> callback) override;
    // The platform the program creates: the Android one.
    static BaseIAPPlatform* CreatePlatform(engine::GameObject& owner);

    // The callback gets exactly one answer. An unknown product, a product
    // the store cannot sell now, a custom product without its processor and a
    // product whose purchase is already under way answer Fail at once.
    static void StartPurchase(IAPItemType type, const std::string& source,
                              std::function<void(IAPResultType)> callback = nullptr,
                              const ParameterDictionary& additionalParameters = {});
    static std::string GetPriceString(IAPItemType type);
    static void RestorePurchases();
    // Listeners run in subscription order after the product's rewards were
    // granted; dropping the handle unsubscribes.
    [[nodiscard]] static ItemBoughtHandle SubscribeOnItemBought(std::function<void(const IAPTrack&)> listener);
    static void TriggerOnItemBought(const IAPTrack& track);
    // Purchases of the product in the value tracker's records, restores included.
    static int GetPurchaseCountForItem(IAPItemType type);

    // The catalogue, from the built-in resource "IAPData{IAPDataJson}".
    static int IAPDataVersion();
    static std::string IAPDataFileName();
    static const IAPData& Data();
    static void ResetDataCache();
    static const IAPDataItem* FindItem(IAPItemType type);
    static const IAPDataItem* FindItem(const std::string& productId);
    static const std::vector<RewardData>& GetRewards(IAPItemType type);
    static std::string GetActivePrefix();

    // The platform of this run; null before the start-up item ran.
    static BaseIAPPlatform* Platform();
};

}  // namespace quorlin
