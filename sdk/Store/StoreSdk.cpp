/*
 * Plays a store's whole purchase flow in process: a product list, a buying dialog drawn over the
 * game, and an account of transactions kept in a JSON file. Everything works on one shared State
 * reached through S(), and the account is read from its file the first time a method needs it.
 * Initialize has to be answered before a purchase can start; InitiatePurchase then opens the
 * dialog, and PressBuy turns it into a saved Transaction. A scheduled Deliver hands that
 * transaction to the listener, and a Complete answer or a later confirmation leads to Finish.
 * Refusals and failures travel through Fail, so the listener hears of them by the same delayed
 * route.
 */
#include "sdk/Store/StoreSdk.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/AtomicFile.h"
#include "engine/Clock.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Paths.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/Statics.h"
#include "sdk/Common/Overlay.h"
#include "sdk/Common/Scheduler.h"

namespace sdk {
namespace {

using State_ = StoreSdk::AccountTransaction::State;

// Indexed by the value of PurchaseFailureReason and searched by ParsePurchaseFailureReason, so the
// order must follow the enum.
constexpr std::array<std::string_view, 8> kFailureNames = {
    "PurchasingUnavailable", "ExistingPurchasePending", "ProductUnavailable",   "SignatureInvalid",
    "UserCancelled",         "PaymentDeclined",         "DuplicateTransaction", "Unknown"};
constexpr std::array<std::string_view, 3> kInitFailureNames = {"PurchasingUnavailable", "NoProductsAvailable",
                                                               "AppNotKnown"};
// Indexed by State_ and written to the account file as text. A changed spelling would make
// LoadAccount skip transactions saved under the old one.
constexpr std::array<std::string_view, 3> kStateNames = {"pending", "purchased", "finished"};

// The store's own small delays: an answer never comes inside the call that
// asked, but in the frame's Update phase once its time has come. The start
// (services, then the store) answers at the first chance: the loading screen
// waits for it, and on the desktop there is no store to wait for.
constexpr double kServicesDelay = 0;
constexpr double kDefaultInitDelay = 0;
constexpr double kAnswerDelay = 0.2;
constexpr double kDefaultPrice = 0.99;

// One entry of the account, in memory and in the file. Consumables leave the account when
// finished; other products stay in it as Finished.
struct Transaction {
    std::string transactionId;  // the purchase token
    std::string productId;
    std::string orderId;
    int64_t purchaseTimeMs = 0;
    // Zero stands for "not cancelled", which is why CancelSubscription stores at least 1.
    int64_t cancelTimeMs = 0;  // subscriptions: when the renewal was cancelled
    State_ state = State_::Purchased;
};
// In seconds, 604800 in all, while the transaction's own times are in milliseconds.
constexpr int64_t kDefaultSubscriptionPeriod = 7 * 24 * 3600;

// All that the store remembers between calls. State_ is something else: the stage of a single
// transaction.
struct State {
    IStoreListener* listener = nullptr;
    std::map<std::string, StoreProductType> products;
    std::vector<std::string> productOrder;
    // At most one of the two flags is set. After a failed initialisation both are false, so
    // Initialize may be called again.
    bool initialized = false;
    bool initializing = false;
    // Unscaled time at which Initialize was accepted; SetInitDelay measures a changed delay from
    // here, not from its own call.
    double initStartedAt = 0;
    double initDelay = kDefaultInitDelay;
    // The scheduled answer, kept so that SetInitDelay can cancel it; 0 when none is waiting.
    Scheduler::Id initAnswer = 0;
    std::optional<std::pair<InitializationFailureReason, std::string>> failNextInit;

    // Used up by the next Buy, after which it is Approve again; a Cancel leaves it as it is.
    StoreSdk::Outcome nextOutcome = StoreSdk::Outcome::Approve;
    PurchaseFailureReason nextReason = PurchaseFailureReason::PaymentDeclined;
    std::optional<std::string> nextOrderId;
    std::map<std::string, std::pair<double, std::string>> priceOverrides;
    // Unset until PriceOf first needs the console. After that it holds an object even if the
    // resource was missing or malformed, so the resource is not loaded again.
    std::optional<nlohmann::json> console;

    engine::Tracked<engine::GameObject> dialog;
    std::string dialogProduct;
    engine::Subscriptions dialogClicks;

    bool accountLoaded = false;
    std::vector<Transaction> account;
    // Ids in the order they were finished. They are not saved, so a new run begins with an empty
    // list.
    std::vector<std::string> finished;
};
State& S() { return engine::StaticState<State>::Get(); }

std::string StateName(State_ state) { return std::string(kStateNames[static_cast<size_t>(state)]); }

std::string RandomDigits(int n) {
    std::string digits;
    for (int i = 0; i < n; ++i) digits += static_cast<char>('0' + engine::Random::Range(0, 10));
    return digits;
}

// Fills the account from its file, once per run. Callers may repeat the call freely; later ones
// return at the flag.
void LoadAccount() {
    State& s = S();
    if (s.accountLoaded) return;
    // Set before the reading, so a missing or unreadable file is not tried again at each call.
    s.accountLoaded = true;
    std::ifstream in(StoreSdk::AccountFile());
    if (!in) return;
    std::stringstream text;
    text << in.rdbuf();
    // With exceptions turned off, malformed text gives a discarded value, which is not an object
    // and so falls into the error branch below.
    const auto json = nlohmann::json::parse(text.str(), nullptr, false);
    if (!json.is_object() || !json.contains("transactions") || !json["transactions"].is_array()) {
        engine::Log::Error("[store] the account file cannot be read; the account starts empty");
        return;
    }
    for (const auto& t : json["transactions"]) {
        // The two ids and the state are required: an entry where one is missing or not text is
        // skipped, and the rest still load. A missing field reads as null here, which fails the
        // text test too.
        if (!t.is_object() || !t.value("transactionId", nlohmann::json()).is_string() ||
            !t.value("productId", nlohmann::json()).is_string() || !t.value("state", nlohmann::json()).is_string())
            continue;
        Transaction tx;
        tx.transactionId = t["transactionId"].get<std::string>();
        tx.productId = t["productId"].get<std::string>();
        // The order id and the two times are optional; one that is missing or of another type
        // keeps the default of Transaction.
        if (t.contains("orderId") && t["orderId"].is_string()) tx.orderId = t["orderId"].get<std::string>();
        if (t.contains("purchaseTime") && t["purchaseTime"].is_number_integer())
            tx.purchaseTimeMs = t["purchaseTime"].get<int64_t>();
        if (t.contains("cancelTime") && t["cancelTime"].is_number_integer())
            tx.cancelTimeMs = t["cancelTime"].get<int64_t>();
        const std::string state = t["state"].get<std::string>();
        // The position in the name table is the enum value: "finished" is found at index 2 and
        // becomes State_::Finished. An unknown name drops the entry.
        const auto it = std::find(kStateNames.begin(), kStateNames.end(), state);
        if (it == kStateNames.end()) continue;
        tx.state = static_cast<State_>(it - kStateNames.begin());
        s.account.push_back(std::move(tx));
    }
}

// Writes the whole account again, so it must follow each change to a transaction. A failed write
// is only logged; the change then lasts in memory for this run.
void SaveAccount() {
    nlohmann::json list = nlohmann::json::array();
    for (const Transaction& tx : S().account)
        list.push_back({{"transactionId", tx.transactionId},
                        {"productId", tx.productId},
                        {"orderId", tx.orderId},
                        {"purchaseTime", tx.purchaseTimeMs},
                        {"cancelTime", tx.cancelTimeMs},
                        {"state", StateName(tx.state)}});
    std::string error;
    if (!engine::AtomicFile::Write(StoreSdk::AccountFile(), nlohmann::json{{"transactions", list}}.dump(1), &error))
        engine::Log::Error("[store] the account cannot be kept: " + error);
}

// Looks for a price in three places, the first hit winning: an override from SetPrice, a console
// entry, the default.
std::pair<double, std::string> PriceOf(const std::string& id) {
    State& s = S();
    if (auto it = s.priceOverrides.find(id); it != s.priceOverrides.end()) return it->second;
    if (!s.console) {
        s.console = nlohmann::json::object();
        if (auto text = engine::Resources::LoadText("StoreConsole")) {
            auto parsed = nlohmann::json::parse(*text, nullptr, false);
            if (parsed.is_object())
                s.console = std::move(parsed);
            else
                engine::Log::Error("[store] StoreConsole is not a JSON object; prices are the default");
        }
    }
    // An entry counts only with both a numeric price and a text currency; otherwise the search
    // goes on and may end at the default.
    if (s.console->contains("Products") && (*s.console)["Products"].is_array())
        for (const auto& p : (*s.console)["Products"])
            if (p.is_object() && p.value("id", "") == id && p.contains("price") && p["price"].is_number() &&
                p.contains("currency") && p["currency"].is_string())
                return {p["price"].get<double>(), p["currency"].get<std::string>()};
    return {kDefaultPrice, "USD"};
}

// The console entry of a product, if any (prices and periods).
const nlohmann::json* ConsoleEntry(const std::string& id) {
    PriceOf(id);  // reads the console once
    const auto& console = *S().console;
    if (!console.contains("Products") || !console["Products"].is_array()) return nullptr;
    for (const auto& p : console["Products"])
        if (p.is_object() && p.value("id", "") == id) return &p;
    return nullptr;
}

// The length of one subscription period in seconds. The result must be above zero because
// GetSubscriptionInfo divides by it, so a zero or negative "period" gives way to the default week.
int64_t PeriodOf(const std::string& id) {
    const nlohmann::json* entry = ConsoleEntry(id);
    if (entry && entry->contains("period") && (*entry)["period"].is_number_integer() &&
        (*entry)["period"].get<int64_t>() > 0)
        return (*entry)["period"].get<int64_t>();
    return kDefaultSubscriptionPeriod;
}

// Builds JSON nested as text: the purchase data is dumped to a string, that string goes into the
// payload, and the payload is dumped into the receipt. A reader has to parse three times.
// Finishing a transaction turns "acknowledged" true, so the same purchase gives a different
// receipt afterwards.
std::string Receipt(const Transaction& tx) {
    const nlohmann::json data = {{"orderId", tx.orderId},
                                 {"packageName", "com.nubo.quorlin"},
                                 {"productId", tx.productId},
                                 {"purchaseTime", tx.purchaseTimeMs},
                                 {"purchaseState", 0},
                                 {"purchaseToken", tx.transactionId},
                                 {"acknowledged", tx.state == State_::Finished}};
    // Dumped once and used twice, so that the signature is computed over exactly the text the
    // payload carries.
    const std::string json = data.dump();
    const nlohmann::json payload = {{"json", json},
                                    {"signature", fmt::format("sig{:016x}", std::hash<std::string>{}(json))}};
    return nlohmann::json{
        {"Store", StoreSdk::StoreName}, {"TransactionID", tx.transactionId}, {"Payload", payload.dump()}}
        .dump();
}

// The player holds a purchase of the product: one not finished, or an owned
// non-consumable.
const Transaction* HeldTransaction(const std::string& id) {
    // Entries are appended as they are bought, so the oldest match is returned. A deferred
    // purchase is not held yet and is passed over. The pointer leads into the account vector and
    // must not be used after entries are added or removed.
    for (const Transaction& tx : S().account)
        if (tx.productId == id && tx.state != State_::Pending) return &tx;
    return nullptr;
}

// Describes a product for the listener or the game. A null transaction leaves the receipt empty,
// which HasReceipt reports as not held. An id outside the product list is still described, as not
// available and with the default type.
StoreProduct MakeProduct(const std::string& id, const Transaction* tx) {
    StoreProduct product;
    product.id = id;
    const auto known = S().products.find(id);
    product.availableToPurchase = known != S().products.end();
    if (product.availableToPurchase) product.type = known->second;
    std::tie(product.localizedPrice, product.isoCurrencyCode) = PriceOf(id);
    if (tx) {
        product.receipt = Receipt(*tx);
        product.transactionId = tx->transactionId;
    }
    return product;
}

// Finds a transaction in any state, pending ones included. The pointer is good only until the
// account vector changes.
Transaction* FindTransaction(const std::string& transactionId) {
    for (Transaction& tx : S().account)
        if (tx.transactionId == transactionId) return &tx;
    return nullptr;
}

// Ends a transaction: a consumable leaves the account and can be bought again, anything else stays
// as Finished. Unknown ids and deferred purchases are ignored.
void Finish(const std::string& transactionId) {
    State& s = S();
    Transaction* tx = FindTransaction(transactionId);
    if (!tx || tx->state == State_::Pending) return;
    const auto known = s.products.find(tx->productId);
    // A product missing from the list has no known type and is treated as a consumable.
    const bool consumable = known == s.products.end() || known->second == StoreProductType::Consumable;
    // An owned product is delivered at each initialisation and may be answered Complete every
    // time; the test keeps its id from entering the list again.
    if (tx->state != State_::Finished) s.finished.push_back(transactionId);
    if (consumable)
        std::erase_if(s.account, [&](const Transaction& t) { return t.transactionId == transactionId; });
    else
        tx->state = State_::Finished;
    SaveAccount();
}

// Offers one transaction to the listener. It takes an id rather than a pointer because it often
// runs from the scheduler, when the account may have changed since. If the store is not
// initialised or has no listener, nothing is lost: the transaction stays in the account for a
// later initialisation.
void Deliver(const std::string& transactionId) {
    State& s = S();
    const Transaction* tx = FindTransaction(transactionId);
    if (!s.initialized || !s.listener || !tx || tx->state == State_::Pending) return;
    // The purchase stays in the account untouched, so it can be delivered once the app lists the
    // product.
    if (!s.products.count(tx->productId)) {
        engine::Log::Warning("[store] a purchase of " + tx->productId + " is held for a product the app did not list");
        return;
    }
    // A copy, because the listener may call back into the store and change the account during
    // ProcessPurchase. After that call tx may point nowhere, so the id is taken from the product.
    const StoreProduct product = MakeProduct(tx->productId, tx);
    if (s.listener->ProcessPurchase(product) == PurchaseProcessingResult::Complete) Finish(product.transactionId);
}

// Reports a failed purchase after the answer delay. The arguments are captured by value because
// the caller's strings may be gone by then, and the listener is looked up only when the answer is
// due.
void Fail(const std::string& productId, PurchaseFailureReason reason, const std::string& message) {
    Scheduler::After(kAnswerDelay, [productId, reason, message] {
        State& s = S();
        if (!s.listener) return;
        // If the player already holds the product, as in a duplicate purchase, the failure carries
        // its receipt.
        const Transaction* held = HeldTransaction(productId);
        s.listener->OnPurchaseFailed(MakeProduct(productId, held), {productId, reason, message});
    });
}

// Also clears the product id, so PressBuy and PressCancel copy it before they call this.
void CloseDialog() {
    State& s = S();
    s.dialogClicks.Clear();
    if (auto* dialog = s.dialog.Get()) engine::GameObject::Destroy(dialog);
    s.dialog = {};
    s.dialogProduct.clear();
}

std::string PriceText(double price, const std::string& currency) { return fmt::format("{:.2f} {}", price, currency); }

void OpenDialog(const std::string& productId) {
    State& s = S();
    const auto [price, currency] = PriceOf(productId);
    // Anchored to both bottom corners with a width offset of 0: the panel spans the screen's width
    // and stands 760 units high on the lower edge.
    const nlohmann::json panel = {{"name", "Panel"},
                                  {"components",
                                   {{{"type", "RectTransform"},
                                     {"anchorMin", {0, 0}},
                                     {"anchorMax", {1, 0}},
                                     {"pivot", {0.5f, 0}},
                                     {"sizeDelta", {0, 760}}},
                                    {{"type", "Image"}, {"sprite", "Panel"}, {"color", "#FFFFFF"}}}},
                                  {"children",
                                   {Overlay::Label("StoreName", "Store", 40, "#5F6368", 0, 290),
                                    Overlay::Label("Title", productId, 56, "#202124", 0, 170, true),
                                    Overlay::Label("Price", PriceText(price, currency), 52, "#202124", 0, 60),
                                    Overlay::Button("CancelButton", "Cancel", "Panel", "#E8EAED", "#1A73E8",
                                                    Overlay::Rect(0.5f, 0.5f, -230, -160, 400, 130)),
                                    Overlay::Button("BuyButton", "Buy", "Panel", "#01875F", "#FFFFFF",
                                                    Overlay::Rect(0.5f, 0.5f, 230, -160, 400, 130))}}};
    const nlohmann::json tree = Overlay::Canvas("StoreDialog", 20, {Overlay::Fill("Dim", "#00000099"), panel});
    engine::GameObject* dialog = Overlay::Build(tree);
    s.dialog = dialog;
    s.dialogProduct = productId;
    // The paths must match the names given to the panel and its buttons above. Taps go through the
    // same methods that tests call, so both take one route.
    s.dialogClicks.Add(Overlay::OnClick(dialog, "Panel/BuyButton", [] { StoreSdk::PressBuy(); }));
    s.dialogClicks.Add(Overlay::OnClick(dialog, "Panel/CancelButton", [] { StoreSdk::PressCancel(); }));
}

// The scheduled end of an initialisation: failure if one was asked for, otherwise success followed
// by the held purchases.
void AnswerInitialization() {
    State& s = S();
    // The task has run, so its id is dropped and SetInitDelay will not try to cancel it.
    s.initAnswer = 0;
    s.initializing = false;
    if (!s.listener) return;
    if (s.failNextInit) {
        // Copied out and reset before the listener is told, so a listener that calls Initialize
        // again from OnInitializeFailed does not meet the same failure.
        const auto [reason, message] = *s.failNextInit;
        s.failNextInit.reset();
        s.listener->OnInitializeFailed(reason, message);
        return;
    }
    LoadAccount();
    // Set before OnInitialized, so the listener can already ask for products or start a purchase
    // there.
    s.initialized = true;
    s.listener->OnInitialized();
    // Every owned or unfinished purchase comes again, oldest first.
    std::vector<std::string> held;
    // Ids are gathered first because Deliver can erase entries while the loop runs. With a
    // purchased consumable A, an owned B and a deferred C, the list is A, B; completing A erases
    // it, and B is still delivered.
    for (const Transaction& tx : s.account)
        if (tx.state != State_::Pending) held.push_back(tx.transactionId);
    for (const std::string& id : held) Deliver(id);
}

}  // namespace

// A value outside the table reads as "Unknown" instead of indexing past its end.
std::string_view PurchaseFailureReasonName(PurchaseFailureReason reason) {
    const auto i = static_cast<size_t>(reason);
    return i < kFailureNames.size() ? kFailureNames[i] : "Unknown";
}

// The match is exact, upper and lower case included. A name not in the table gives no value, which
// differs from the reason named "Unknown".
std::optional<PurchaseFailureReason> ParsePurchaseFailureReason(std::string_view name) {
    for (size_t i = 0; i < kFailureNames.size(); ++i)
        if (kFailureNames[i] == name) return static_cast<PurchaseFailureReason>(i);
    return std::nullopt;
}

std::string_view InitializationFailureReasonName(InitializationFailureReason reason) {
    const auto i = static_cast<size_t>(reason);
    return i < kInitFailureNames.size() ? kInitFailureNames[i] : "PurchasingUnavailable";
}

// The environment is only logged. The callback runs from the scheduler, not inside this call, and
// gets the empty text that means success.
void StoreSdk::InitializeServices(const std::string& environment, std::function<void(const std::string&)> done) {
    engine::Log::Info("[store] services for the environment \"" + environment + "\"");
    Scheduler::After(kServicesDelay, [done = std::move(done)] {
        if (done) done("");
    });
}

// Records the listener and the products, then schedules the answer. The store keeps a bare
// pointer, so a listener must call RemoveListener before it is destroyed.
void StoreSdk::Initialize(IStoreListener* listener, std::vector<StoreProductDefinition> products) {
    State& s = S();
    if (s.initialized || s.initializing) {
        engine::Log::Warning("[store] initialised twice; the second call is ignored");
        return;
    }
    s.listener = listener;
    s.products.clear();
    s.productOrder.clear();
    for (auto& p : products) {
        // For an id listed twice the first definition wins and the later type is ignored.
        if (!s.products.emplace(p.id, p.type).second) continue;
        s.productOrder.push_back(p.id);
    }
    s.initializing = true;
    s.initStartedAt = engine::Clock::UnscaledTime();
    s.initAnswer = Scheduler::After(s.initDelay, [] { AnswerInitialization(); });
}

// Does nothing unless the given listener is the current one, so an old listener going away cannot
// detach its successor. Answers already scheduled still run but find no listener.
void StoreSdk::RemoveListener(IStoreListener* listener) {
    if (S().listener == listener) S().listener = nullptr;
}

bool StoreSdk::IsInitialized() { return S().initialized; }

// The result is a snapshot: price and receipt are those of this moment and do not follow later
// purchases.
std::optional<StoreProduct> StoreSdk::GetProduct(const std::string& id) {
    State& s = S();
    if (!s.initialized || !s.products.count(id)) return std::nullopt;
    LoadAccount();
    return MakeProduct(id, HeldTransaction(id));
}

// Checks everything that can refuse a purchase before the dialog opens. Refusals go through Fail,
// so the listener is not called inside this call.
void StoreSdk::InitiatePurchase(const std::string& productId) {
    State& s = S();
    if (!s.initialized) return Fail(productId, PurchaseFailureReason::PurchasingUnavailable, "The store is not ready");
    if (!s.products.count(productId))
        return Fail(productId, PurchaseFailureReason::ProductUnavailable, "Unknown product " + productId);
    if (s.dialog) return Fail(productId, PurchaseFailureReason::ExistingPurchasePending, "A purchase is under way");
    LoadAccount();
    // Deferred purchases count here, unlike in HeldTransaction: one still waiting for approval
    // blocks another of the same product.
    for (const Transaction& tx : s.account) {
        if (tx.productId != productId) continue;
        if (tx.state != State_::Finished)
            return Fail(productId, PurchaseFailureReason::ExistingPurchasePending,
                        "A purchase of this product is not finished");
        // Reached only for finished transactions. A subscription is refused like a non-consumable,
        // even when expired, until LapseSubscription removes it.
        if (s.products[productId] != StoreProductType::Consumable)
            return Fail(productId, PurchaseFailureReason::DuplicateTransaction, "The product is already owned");
    }
    OpenDialog(productId);
}

// For a listener that answered Pending and has now granted the goods. That answer is not
// State_::Pending: a deferred purchase is not held and cannot be confirmed here.
void StoreSdk::ConfirmPendingPurchase(const std::string& productId) {
    if (const Transaction* tx = HeldTransaction(productId)) Finish(tx->transactionId);
}

// Negative delays count as 0. An initialisation under way is scheduled anew; otherwise the value
// waits for the next one.
void StoreSdk::SetInitDelay(double seconds) {
    State& s = S();
    s.initDelay = std::max(seconds, 0.0);
    if (s.initializing && s.initAnswer) {
        Scheduler::Cancel(s.initAnswer);
        // Counts from the start of the initialisation: begun at 10 with a new delay of 5 and
        // called at 12, it has 3 seconds left.
        const double left = s.initStartedAt + s.initDelay - engine::Clock::UnscaledTime();
        s.initAnswer = Scheduler::After(left, [] { AnswerInitialization(); });
    }
}

// Stays armed until an initialisation is answered to a listener; calling again before that
// replaces the reason and message.
void StoreSdk::FailNextInitialization(InitializationFailureReason reason, const std::string& message) {
    S().failNextInit = std::make_pair(reason, message);
}

void StoreSdk::SetNextOutcome(Outcome outcome, PurchaseFailureReason reason) {
    S().nextOutcome = outcome;
    S().nextReason = reason;
}

// Works without an initialised store too: the approval is saved, the scheduled Deliver then does
// nothing, and the purchase arrives at the next initialisation.
int StoreSdk::ApprovePending() {
    State& s = S();
    LoadAccount();
    std::vector<std::string> approved;
    for (Transaction& tx : s.account)
        if (tx.state == State_::Pending) {
            tx.state = State_::Purchased;
            approved.push_back(tx.transactionId);
        }
    if (approved.empty()) return 0;
    SaveAccount();
    for (const std::string& id : approved) Scheduler::After(kAnswerDelay, [id] { Deliver(id); });
    return static_cast<int>(approved.size());
}

// Adds an unfinished purchase without telling the listener. GetProduct shows its receipt at once
// if the product is listed, and a new purchase of it is refused until this one is finished. Each
// call adds another transaction.
void StoreSdk::Own(const std::string& productId) {
    LoadAccount();
    Transaction tx;
    tx.transactionId = "token." + RandomDigits(20);
    tx.productId = productId;
    tx.orderId = "GPA." + RandomDigits(4) + "-" + RandomDigits(4) + "-" + RandomDigits(4) + "-" + RandomDigits(5);
    tx.purchaseTimeMs = engine::Clock::UtcNowMilliseconds();
    tx.state = State_::Purchased;
    S().account.push_back(tx);
    SaveAccount();
}

// Read whenever a product is described or a dialog opens; a dialog already open keeps the price it
// was built with.
void StoreSdk::SetPrice(const std::string& productId, double price, const std::string& isoCurrencyCode) {
    S().priceOverrides[productId] = {price, isoCurrencyCode};
}

void StoreSdk::SetNextOrderId(const std::string& orderId) { S().nextOrderId = orderId; }

bool StoreSdk::IsDialogOpen() { return static_cast<bool>(S().dialog); }
std::string StoreSdk::DialogProductId() { return S().dialogProduct; }

// Takes the steered outcome, closes the dialog and either fails the purchase or records it. The
// return value tells only that a dialog was open, not that the purchase succeeded.
bool StoreSdk::PressBuy() {
    State& s = S();
    if (!s.dialog) return false;
    // A copy, since CloseDialog clears the original.
    const std::string productId = s.dialogProduct;
    CloseDialog();
    const Outcome outcome = s.nextOutcome;
    const PurchaseFailureReason reason = s.nextReason;
    s.nextOutcome = Outcome::Approve;
    if (outcome == Outcome::Fail) {
        Fail(productId, reason, "The payment did not go through");
        return true;
    }
    Transaction tx;
    tx.transactionId = "token." + RandomDigits(20);
    tx.productId = productId;
    tx.orderId = s.nextOrderId
                     ? *s.nextOrderId
                     : "GPA." + RandomDigits(4) + "-" + RandomDigits(4) + "-" + RandomDigits(4) + "-" + RandomDigits(5);
    // Used up only by a Buy that makes a transaction; a failing Buy has returned above and leaves
    // the id for the next.
    s.nextOrderId.reset();
    tx.purchaseTimeMs = engine::Clock::UtcNowMilliseconds();
    tx.state = outcome == Outcome::Defer ? State_::Pending : State_::Purchased;
    s.account.push_back(tx);
    // The store keeps the purchase before it tells the app: an app killed now
    // gets it at its next start.
    SaveAccount();
    const std::string id = tx.transactionId;
    if (outcome == Outcome::Defer) {
        // A deferred purchase is described without a transaction, so the listener sees no receipt
        // before the approval.
        Scheduler::After(kAnswerDelay, [productId] {
            if (auto* listener = S().listener) listener->OnPurchaseDeferred(MakeProduct(productId, nullptr));
        });
    } else {
        Scheduler::After(kAnswerDelay, [id] { Deliver(id); });
    }
    return true;
}

// Makes no transaction, so the account and its file stay unchanged.
bool StoreSdk::PressCancel() {
    State& s = S();
    if (!s.dialog) return false;
    const std::string productId = s.dialogProduct;
    CloseDialog();
    Fail(productId, PurchaseFailureReason::UserCancelled, "The purchase was cancelled");
    return true;
}

// Works out the subscription's dates from the purchase time at each call; renewals are not stored
// anywhere.
std::optional<SubscriptionInfo> StoreSdk::GetSubscriptionInfo(const std::string& productId) {
    LoadAccount();
    const Transaction* tx = HeldTransaction(productId);
    if (!tx) return std::nullopt;
    const int64_t now = engine::Clock::UtcNowMilliseconds() / 1000;
    const int64_t start = tx->purchaseTimeMs / 1000;
    const int64_t period = PeriodOf(productId);
    // The end of the period in which renewals stop: the cancel time, or now.
    const int64_t until = tx->cancelTimeMs ? tx->cancelTimeMs / 1000 : now;
    // Counts the periods begun, the current one included. Bought at 1000 with a period of 100 and
    // asked at 1250, it is 250 / 100 + 1 = 3, so it runs to 1300. Cancelled at 1120 it is 2, so it
    // ended at 1200 and is expired at 1250. A clock set back before the purchase still gives one
    // period.
    const int64_t periods = until < start ? 1 : (until - start) / period + 1;
    SubscriptionInfo info;
    info.productId = productId;
    info.purchaseDate = start;
    info.expireDate = start + periods * period;
    info.cancelDate = tx->cancelTimeMs / 1000;
    info.isCancelled = tx->cancelTimeMs != 0;
    info.isExpired = now >= info.expireDate;
    info.isSubscribed = !info.isExpired;
    return info;
}

// Only marks the end of renewals; the transaction and its receipt stay. A purchase already
// cancelled keeps its first cancel time.
bool StoreSdk::CancelSubscription(const std::string& productId) {
    LoadAccount();
    for (Transaction& tx : S().account)
        if (tx.productId == productId && tx.state != State_::Pending && !tx.cancelTimeMs) {
            tx.cancelTimeMs = std::max<int64_t>(engine::Clock::UtcNowMilliseconds(), 1);
            SaveAccount();
            return true;
        }
    return false;
}

// Removes every held transaction of the product, so it can be bought again; a deferred one stays.
// Nothing is added to the finished list.
bool StoreSdk::LapseSubscription(const std::string& productId) {
    LoadAccount();
    const size_t removed = std::erase_if(
        S().account, [&](const Transaction& tx) { return tx.productId == productId && tx.state != State_::Pending; });
    if (removed) SaveAccount();
    return removed > 0;
}

// Returns copies in account order, deferred purchases included, so callers may keep the result
// while the account changes.
std::vector<StoreSdk::AccountTransaction> StoreSdk::Account() {
    LoadAccount();
    std::vector<AccountTransaction> out;
    for (const Transaction& tx : S().account) out.push_back({tx.transactionId, tx.productId, tx.orderId, tx.state});
    return out;
}

// Refers to the live list, which grows as more transactions finish; copy it to compare before and
// after.
const std::vector<std::string>& StoreSdk::FinishedTransactions() { return S().finished; }

std::filesystem::path StoreSdk::AccountFile() {
    std::filesystem::path data = engine::Paths::DataDir();
    // Without this step a path ending in a separator has an empty file name: "/x/save/" first
    // becomes "/x/save", and the account is then "/x/save.store-account.json".
    if (!data.has_filename()) data = data.parent_path();  // a trailing separator
    return data.parent_path() / (data.filename().string() + ".store-account.json");
}

}  // namespace sdk
