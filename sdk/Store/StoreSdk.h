#pragma once
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sdk {

// Stand-in for the phone store's purchasing service, as a game sees it on a
// phone with a working network.
//
// The program initialises a services layer, then the store with its product
// definitions and a listener. Initialisation answers asynchronously (after a
// steerable delay); then every transaction of the player's account that is
// owned or not yet finished is delivered again through ProcessPurchase. A
// purchase opens the store's own dialog over the game ("StoreDialog" with
// "Panel/BuyButton" and "Panel/CancelButton"): Cancel fails it as cancelled
// by the user; Buy approves it, or, as steered, fails it with a reason or
// defers it (a purchase waiting for someone's approval, delivered once it is
// approved, in this run or at a later initialisation). A transaction is
// finished when ProcessPurchase answers Complete (or later through
// ConfirmPendingPurchase): a finished consumable is used up, a finished
// non-consumable stays owned and keeps coming at each initialisation.
//
// The account lives in a file beside the player's data folder
// ("<data folder>.store-account.json"), as the real account lives with the
// store and not in the app: deleting the data folder is a reinstall, after
// which the owned products come back.
//
// Every answer reaches the listener on the main thread, in a later frame.
enum class StoreProductType { Consumable = 0, NonConsumable = 1, Subscription = 2 };

enum class PurchaseFailureReason {
    PurchasingUnavailable = 0,
    ExistingPurchasePending = 1,
    ProductUnavailable = 2,
    SignatureInvalid = 3,
    UserCancelled = 4,
    PaymentDeclined = 5,
    DuplicateTransaction = 6,
    Unknown = 7,
};
std::string_view PurchaseFailureReasonName(PurchaseFailureReason reason);
std::optional<PurchaseFailureReason> ParsePurchaseFailureReason(std::string_view name);

enum class InitializationFailureReason { PurchasingUnavailable = 0, NoProductsAvailable = 1, AppNotKnown = 2 };
std::string_view InitializationFailureReasonName(InitializationFailureReason reason);

enum class PurchaseProcessingResult { Complete = 0, Pending = 1 };

struct StoreProductDefinition {
    std::string id;
    StoreProductType type = StoreProductType::Consumable;
};

// One product as the store knows it for this player.
struct StoreProduct {
    std::string id;
    StoreProductType type = StoreProductType::Consumable;
    bool availableToPurchase = false;
    double localizedPrice = 0;  // in the currency below
    std::string isoCurrencyCode;
    // The purchase the player holds: a JSON text {"Store", "TransactionID",
    // "Payload"}, whose "Payload" is a JSON text {"json", "signature"} and
    // whose "json" is the purchase data text with its "orderId". Empty when
    // the player holds none.
    std::string receipt;
    std::string transactionId;
    bool HasReceipt() const { return !receipt.empty(); }
};

struct PurchaseFailureDescription {
    std::string productId;
    PurchaseFailureReason reason = PurchaseFailureReason::Unknown;
    std::string message;
};

// What the store says of a subscription the player holds a receipt for.
// Dates are whole seconds since 1970-01-01 UTC on the store's own clock; a
// subscription never cancelled has the cancel date 0.
struct SubscriptionInfo {
    std::string productId;
    bool isSubscribed = false;
    bool isExpired = false;
    bool isCancelled = false;
    int64_t purchaseDate = 0;
    int64_t expireDate = 0;
    int64_t cancelDate = 0;
};

class IStoreListener {
public:
    virtual ~IStoreListener() = default;
    virtual void OnInitialized() = 0;
    virtual void OnInitializeFailed(InitializationFailureReason reason, const std::string& message) = 0;
    // A purchase the player holds: new, approved after a deferral, or
    // delivered again. Complete finishes the transaction.
    virtual PurchaseProcessingResult ProcessPurchase(const StoreProduct& purchasedProduct) = 0;
    virtual void OnPurchaseFailed(const StoreProduct& product, const PurchaseFailureDescription& failure) = 0;
    // The purchase was deferred: it waits for an approval outside the game.
    virtual void OnPurchaseDeferred(const StoreProduct& product) = 0;
};

class StoreSdk {
public:
    static constexpr const char* StoreName = "GooglePlay";

    // The services layer the store needs first; `done` gets "" or the error.
    static void InitializeServices(const std::string& environment, std::function<void(const std::string&)> done);
    // A second initialisation while one is under way or done is ignored.
    static void Initialize(IStoreListener* listener, std::vector<StoreProductDefinition> products);
    // The listener is going away: nothing more is delivered to it.
    static void RemoveListener(IStoreListener* listener);
    static bool IsInitialized();
    // None before the store has initialised, or for a product it does not know.
    static std::optional<StoreProduct> GetProduct(const std::string& id);
    static void InitiatePurchase(const std::string& productId);
    // A subscription renews itself every period (StoreConsole's "period" in
    // seconds, else a week) until it is cancelled; then it runs to the end of
    // the period it was cancelled in and is expired after it. Its receipt
    // stays until the store lets it lapse. None without a receipt.
    static std::optional<SubscriptionInfo> GetSubscriptionInfo(const std::string& productId);
    // Finishes the delivered transaction of a product answered Pending.
    static void ConfirmPendingPurchase(const std::string& productId);

    // --- Steering by tests and the host.
    // The current or next initialisation answers `seconds` after it began
    // (default 0: in the next Update phase).
    static void SetInitDelay(double seconds);
    static void FailNextInitialization(InitializationFailureReason reason, const std::string& message);
    enum class Outcome { Approve, Fail, Defer };
    // What the next Buy does; afterwards Buy approves again.
    static void SetNextOutcome(Outcome outcome, PurchaseFailureReason reason = PurchaseFailureReason::PaymentDeclined);
    // Approves every deferred purchase; answers how many.
    static int ApprovePending();
    // The account holds the product (bought on another device or before a
    // reinstall); it is delivered at the next initialisation.
    static void Own(const std::string& productId);
    // Prices come from the built-in resource "StoreConsole" ({"Products":
    // [{"id", "price", "currency"}]}), else 0.99 USD; this overrides one.
    static void SetPrice(const std::string& productId, double price, const std::string& isoCurrencyCode);
    // The order id of the next purchase (an empty one is a redeemed code).
    static void SetNextOrderId(const std::string& orderId);
    // The player cancels the subscription's renewal (store clock: now).
    static bool CancelSubscription(const std::string& productId);
    // The store holds no receipt for the subscription any more; false when it held none.
    static bool LapseSubscription(const std::string& productId);

    static bool IsDialogOpen();
    static std::string DialogProductId();
    // The dialog's buttons, as a tap on them; false when no dialog is open.
    static bool PressBuy();
    static bool PressCancel();

    // What the account holds: transactions not yet finished, and finished
    // ones of owned products; deferred ones are counted apart.
    struct AccountTransaction {
        std::string transactionId;
        std::string productId;
        std::string orderId;
        enum class State { Pending, Purchased, Finished } state = State::Purchased;
    };
    static std::vector<AccountTransaction> Account();
    // Transactions finished in this run, in order.
    static const std::vector<std::string>& FinishedTransactions();
    static std::filesystem::path AccountFile();
};

}  // namespace sdk
