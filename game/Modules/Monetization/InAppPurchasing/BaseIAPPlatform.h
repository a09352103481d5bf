#pragma once
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "game/Modules/Analytics/ParameterDictionary.h"
#include "game/Modules/Monetization/InAppPurchasing/IAPDataItem.h"
#include "game/Modules/Monetization/InAppPurchasing/IAPResultType.h"
#include "game/Modules/Monetization/InAppPurchasing/IAPTrack.h"
#include "game/Modules/Utility/Initializer/InitializableType.h"
#include "sdk/Store/StoreSdk.h"

namespace quorlin {

// The program's listener of the store: it initialises the store with every
// catalogue product, decides which purchase attempt a reported purchase
// belongs to, grants it once, raises OnItemBought, finishes the store
// transaction and reports the purchase to analytics and attribution.
//
// Which attempt a delivered purchase belongs to: the attempt of this run
// that is waiting for the product; else the saved attempt of the product when
// that attempt was never granted (a purchase answered after a restart, or a
// deferred one approved since); else it is a restore (a reinstall gets back
// what the player owns), which grants only the restorable rewards.
class BaseIAPPlatform : public engine::Component, public sdk::IStoreListener {
public:
    static constexpr int TimeoutMilliseconds = 10000;
    static constexpr const char* EnvironmentName = "production";
    static constexpr const char* PendingMessage = "Your purchase is pending!";
    static constexpr const char* RestoredMessage = "Your purchases are restored!";
    static constexpr const char* RestoreFailedMessage = "Failed to restore your purchases!";

    // The start-up item's work: completes once, at the first of store ready,
    // store failed, services failed, 10 seconds passed.
    void Init(std::function<void(InitializableType)> callback);
    void SetPurchaseCanvas(engine::GameObject* canvas);

    // The store's callbacks.
    void OnInitialized() override;
    void OnInitializeFailed(sdk::InitializationFailureReason reason, const std::string& message) override;
    sdk::PurchaseProcessingResult ProcessPurchase(const sdk::StoreProduct& purchasedProduct) override;
    void OnPurchaseFailed(const sdk::StoreProduct& product, const sdk::PurchaseFailureDescription& failure) override;
    void OnPurchaseDeferred(const sdk::StoreProduct& product) override;
    virtual void OnPurchaseFailed(const sdk::StoreProduct& product, sdk::PurchaseFailureReason reason);
    virtual void OnInitializeFailed(sdk::InitializationFailureReason reason);

    virtual void StartPurchase(IAPItemType type, const std::string& source, std::function<void(IAPResultType)> callback,
                               const ParameterDictionary& additionalParameters);
    virtual std::optional<sdk::StoreProduct> TryGetPurchasableProduct(const std::string& productId);
    virtual bool IsInitialized() const;
    virtual void RestorePurchases();
    virtual std::string GetPriceString(IAPItemType type);

    // The text of a price in the format of its currency ("€4.99").
    static std::string FormatPrice(double price, const std::string& isoCurrencyCode);
    // The order id in a store receipt: "-1" when the receipt has none, and
    // "redeem_code" when it is empty.
    static std::string GetOrderId(const std::string& receipt);
    // Tracks of this run waiting for the store, by product id.
    size_t ActiveTrackCount() const { return _activeTracks.size(); }

protected:
    void OnDestroy() override;

    virtual void InitAsync();
    virtual void SendAttributionPurchaseEvent(const sdk::StoreProduct& product) = 0;
    // Answers whether the grant is stored (and the store may finish it).
    virtual bool ProcessPurchaseSuccess(const sdk::StoreProduct& product, const IAPDataItem& entry);
    virtual void ProcessPurchaseFailed(const sdk::StoreProduct& product, const IAPDataItem& entry,
                                       const sdk::PurchaseFailureDescription& failure);

private:
    engine::Routine Timeout();
    void InitializePurchasing();
    void RunInitializeComplete();
    // Grants and announces the purchase inside one preference-store
    // transaction together with the record of the store transaction.
    bool ProcessItemBought(IAPTrack& track);
    void ProcessInventoryRewards(const IAPTrack& track);
    void ShowPendingScreen(const sdk::StoreProduct& product);
    void ActivatePurchaseCanvas();
    void DeactivatePurchaseCanvas();

    void SendPurchaseAttemptEvent(const IAPTrack& track);
    void SendPurchaseApprovedEvents(const IAPTrack& track);
    void SendPurchaseFailedEvent(const IAPTrack& track, const sdk::PurchaseFailureDescription& failure);
    ParameterDictionary PurchaseParameters(const IAPTrack& track) const;

    bool _storeReady = false;
    std::map<std::string, IAPTrack> _activeTracks;
    engine::Tracked<engine::GameObject> _purchaseCanvas;
    std::function<void()> _onInitializeComplete;
    engine::RoutineHandle _timeout;
};

}  // namespace quorlin
