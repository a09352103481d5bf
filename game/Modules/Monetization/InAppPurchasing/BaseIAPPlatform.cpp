/*
 * Runs a store purchase from the tap to the stored grant. StartPurchase saves the attempt, files
 * it in _activeTracks under its product id and asks the store. The answer comes back through
 * ProcessPurchase or OnPurchaseFailed, which take the track out again and call its completion. A
 * catalogue product is reported Complete only when its grant was committed or its transaction id
 * is already on record; otherwise the store keeps it. Init has to run first, since purchases and
 * prices need a ready store.
 */
#include "game/Modules/Monetization/InAppPurchasing/BaseIAPPlatform.h"

#include <fmt/format.h>

#include <array>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/GameObject.h"
#include "engine/KillPoint.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "engine/Random.h"
#include "game/Game/GameControllerData.h"
#include "game/Modules/Analytics/AnalyticsManager.h"
#include "game/Modules/Monetization/InAppPurchasing/IAPCustomProcessors.h"
#include "game/Modules/Monetization/InAppPurchasing/IAPHelper.h"
#include "game/Modules/Monetization/InAppPurchasing/IAPTrackSaveSystem.h"
#include "game/Modules/Monetization/InAppPurchasing/PurchaseRestoreScreenMessageParameters.h"
#include "game/Modules/Monetization/Subscription/SubscriptionHelper.h"
#include "game/Modules/UI/ScreenManager.h"
#include "game/Modules/Utility/Inventory/InventoryHelper.h"
#include "game/Modules/Utility/Persistence/PersistenceManager.h"
#include "sdk/Attribution/AttributionSdk.h"

namespace quorlin {
namespace {

constexpr const char* kRestore = "restore";
constexpr const char* kPending = "pending";

// --- The record of granted store transactions.

nlohmann::json GrantedRecords() {
    auto list =
        nlohmann::json::parse(PersistenceManager::Get(IAPHelper::PersistedTypes::GrantedTransactions), nullptr, false);
    // Unparsable text comes back as a discarded value instead of an exception. It is not an array
    // either, so this one test covers both broken text and JSON of another shape.
    if (!list.is_array()) {
        engine::Log::Error("The record of granted purchases is unreadable; it starts again");
        return nlohmann::json::array();
    }
    return list;
}

bool WasGranted(const nlohmann::json& records, const char* key, const std::string& value) {
    // RecordGranted writes "" as the transaction id when a track has no product. Without this line
    // one such record would match every later purchase that lacks an id, and those would never be
    // granted.
    if (value.empty()) return false;
    for (const auto& r : records)
        if (r.is_object() && r.contains(key) && r[key].is_string() && r[key].get<std::string>() == value) return true;
    return false;
}

void RecordGranted(const IAPTrack& track) {
    // The whole list is read, extended and written back. This has to happen inside the transaction
    // that ProcessItemBought opens, so that the record and the rewards are committed together.
    nlohmann::json records = GrantedRecords();
    records.push_back({{"transactionId", track.Product ? track.Product->transactionId : ""},
                       {"productId", track.Product ? track.Product->id : track.BoughtItem.GetNameWithPrefix()},
                       {"purchaseUuid", track.CurrentPurchaseUuid}});
    PersistenceManager::Set(IAPHelper::PersistedTypes::GrantedTransactions, records.dump());
}

// A JSON member that is itself a JSON text, parsed; null when it is missing
// or does not parse.
nlohmann::json InnerJson(const nlohmann::json& object, const char* key) {
    if (!object.is_object() || !object.contains(key) || !object[key].is_string()) return nullptr;
    auto inner = nlohmann::json::parse(object[key].get<std::string>(), nullptr, false);
    return inner.is_discarded() ? nlohmann::json(nullptr) : inner;
}

struct CurrencyFormat {
    const char* code;
    const char* format;
};
// {0} takes the number already made into text, so the table decides only the symbol and its side:
// "4.99" becomes "$4.99" for USD and "4.99 kr" for SEK.
constexpr std::array<CurrencyFormat, 15> kCurrencyFormats{{{"USD", "${0}"},
                                                           {"CAD", "${0}"},
                                                           {"AUD", "${0}"},
                                                           {"NZD", "${0}"},
                                                           {"EUR", "€{0}"},
                                                           {"GBP", "£{0}"},
                                                           {"JPY", "¥{0}"},
                                                           {"KRW", "₩{0}"},
                                                           {"ILS", "₪{0}"},
                                                           {"TRY", "₺{0}"},
                                                           {"CHF", "₣{0}"},
                                                           {"RUB", "{0}₽"},
                                                           {"SEK", "{0} kr"},
                                                           {"NOK", "{0} kr"},
                                                           {"DKK", "{0} kr."}}};

}  // namespace

// --- Start-up

void BaseIAPPlatform::Init(std::function<void(InitializableType)> callback) {
    // Set before the timer and the store are started, because either may lead to
    // RunInitializeComplete. The handle is cleared before the routine is stopped, so no stale
    // handle stays behind while the callback runs.
    _onInitializeComplete = [this, callback = std::move(callback)] {
        engine::RoutineHandle timeout = _timeout;
        _timeout = {};
        StopRoutine(timeout);
        if (callback) callback(InitializableType::InAppPurchasing);
    };
    _timeout = StartRoutine(Timeout());
    InitAsync();
}

engine::Routine BaseIAPPlatform::Timeout() {
    co_await engine::WaitForSecondsRealtime(TimeoutMilliseconds / 1000.0);
    // The completion stops whatever _timeout refers to. Cleared here, it no longer refers to this
    // routine, which is still running at that point.
    _timeout = {};
    if (_onInitializeComplete) {
        engine::Log::Warning("The store did not answer within 10 s; the loading screen goes on");
        RunInitializeComplete();
    }
}

void BaseIAPPlatform::RunInitializeComplete() {
    // One shot: taken out before it runs, so a second answer (the store after
    // the time-out) finds nothing, and the callback may start other items.
    std::function<void()> complete = std::move(_onInitializeComplete);
    // A moved-from std::function is left in an unspecified state, so it is emptied explicitly; the
    // test in Timeout and the one-shot rule depend on that.
    _onInitializeComplete = nullptr;
    if (complete) complete();
}

void BaseIAPPlatform::InitAsync() {
    // The services may answer after this component is destroyed. The tracked reference then yields
    // null and the answer is dropped, where a captured this would dangle.
    engine::Tracked<BaseIAPPlatform> self(this);
    sdk::StoreSdk::InitializeServices(EnvironmentName, [self](const std::string& error) {
        BaseIAPPlatform* platform = self.Get();
        if (!platform) return;
        if (!error.empty()) {
            engine::Log::Error("IAP Init failed, " + error);
            platform->RunInitializeComplete();
            return;
        }
        if (!platform->_storeReady) platform->InitializePurchasing();
    });
}

void BaseIAPPlatform::InitializePurchasing() {
    if (IsInitialized()) {
        RunInitializeComplete();
        return;
    }
    std::vector<sdk::StoreProductDefinition> products;
    // Products are registered under their prefixed name. StartPurchase and GetPriceString ask for
    // the same name, and it is the key of _activeTracks, so the three have to change together.
    for (const IAPDataItem& item : IAPHelper::Data().Items)
        products.push_back({item.GetNameWithPrefix(), item.ProductType});
    // The deferred-purchase answer comes through OnPurchaseDeferred.
    sdk::StoreSdk::Initialize(this, std::move(products));
}

void BaseIAPPlatform::OnInitialized() {
    // Set before the completion runs, because IsInitialized reads it and the callback may already
    // ask for prices. If the store answers after the time-out, the completion is already used up,
    // but this line still opens the shop for the rest of the run.
    _storeReady = true;
    SubscriptionHelper::ScanStoreSubscriptions();
    RunInitializeComplete();
}

void BaseIAPPlatform::OnInitializeFailed(sdk::InitializationFailureReason reason, const std::string& message) {
    engine::Log::Error("OnInitializeFailed InitializationFailureReason:" +
                       std::string(sdk::InitializationFailureReasonName(reason)) + ", Message:" + message);
    // Start-up goes on without a store. _storeReady is not set here, so while it is false
    // purchases answer Fail and prices read "---".
    RunInitializeComplete();
}

void BaseIAPPlatform::OnInitializeFailed(sdk::InitializationFailureReason reason) { OnInitializeFailed(reason, ""); }

bool BaseIAPPlatform::IsInitialized() const { return _storeReady && sdk::StoreSdk::IsInitialized(); }

void BaseIAPPlatform::SetPurchaseCanvas(engine::GameObject* canvas) {
    _purchaseCanvas = canvas;
    // The canvas is hidden as soon as it is handed over; it is shown only while a purchase is
    // under way.
    DeactivatePurchaseCanvas();
}

void BaseIAPPlatform::ActivatePurchaseCanvas() {
    if (auto* canvas = _purchaseCanvas.Get()) canvas->SetActive(true);
}

void BaseIAPPlatform::DeactivatePurchaseCanvas() {
    if (auto* canvas = _purchaseCanvas.Get()) canvas->SetActive(false);
}

void BaseIAPPlatform::OnDestroy() {
    sdk::StoreSdk::RemoveListener(this);
    // Nobody waits for ever: the start-up item and the callers get their answer.
    RunInitializeComplete();
    // The tracks are moved out before any completion runs. A completion that reached back into
    // _activeTracks would otherwise change the map in the middle of the loop.
    std::map<std::string, IAPTrack> tracks = std::move(_activeTracks);
    _activeTracks.clear();
    for (auto& [id, track] : tracks)
        if (track.OnPurchaseComplete) track.OnPurchaseComplete(IAPResultType::Fail);
}

// --- Purchases

std::optional<sdk::StoreProduct> BaseIAPPlatform::TryGetPurchasableProduct(const std::string& productId) {
    if (!IsInitialized()) {
        engine::Log::Error("IAP Failed: Not initialized.");
        return std::nullopt;
    }
    auto product = sdk::StoreSdk::GetProduct(productId);
    if (!product || !product->availableToPurchase) {
        engine::Log::Error("IAP Failed: Product is not found or not available for purchase");
        return std::nullopt;
    }
    return product;
}

void BaseIAPPlatform::StartPurchase(IAPItemType type, const std::string& source,
                                    std::function<void(IAPResultType)> callback,
                                    const ParameterDictionary& additionalParameters) {
    // Captures the callback by reference, so it serves only the refusals above the point where the
    // callback is moved into the track. After that the completion has to be taken from the track.
    auto fail = [&callback] {
        if (callback) callback(IAPResultType::Fail);
    };
    const IAPDataItem* entry = IAPHelper::FindItem(type);
    if (!entry) {
        engine::Log::Error("Undefined item tried to start purchase");
        return fail();
    }
    // Checked before any money is spent: ProcessItemBought skips a missing processor silently and
    // would record the purchase as granted with nothing given.
    if (entry->ProcessingType == IAPDataItemProcessingType::Custom && !IAPCustomProcessors::GetCustomProcessor(type)) {
        engine::Log::Error("IAP Failed: " + std::string(IAPItemTypes::Name(type)) +
                           " is granted by a custom processor and none is registered");
        return fail();
    }
    const std::string productId = entry->GetNameWithPrefix();
    auto product = TryGetPurchasableProduct(productId);
    if (!product) return fail();
    // A second tap while the first purchase is under way is refused before
    // anything is written, so the saved attempt stays the first one.
    if (_activeTracks.count(productId)) {
        engine::Log::Error("IAP Failed: a purchase of " + productId + " is already under way");
        return fail();
    }

    IAPTrack track;
    track.CurrentPurchaseUuid = engine::Random::NewGuid();
    track.PurchaseSource = source;
    track.IsRestore = false;
    track.BoughtItem = *entry;
    track.Product = product;
    track.OnPurchaseComplete = std::move(callback);
    track.AdditionalParameters = additionalParameters;
    try {
        // The order matters. The attempt is saved first, so that a purchase answered after a kill
        // can still be matched to it. The track is filed and the attempt event sent before the
        // store is asked, because an answer takes the track out of the map and would leave the
        // reference used for the event dangling.
        IAPTrackSaveSystem::SaveIAPTrack(productId, track);
        engine::KillPoint::Reach("iap-track-written");
        auto [it, added] = _activeTracks.emplace(productId, std::move(track));
        ActivatePurchaseCanvas();
        SendPurchaseAttemptEvent(it->second);
        sdk::StoreSdk::InitiatePurchase(productId);
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("IAP Failed: Exception during purchase: ") + e.what());
        DeactivatePurchaseCanvas();
        auto it = _activeTracks.find(productId);
        if (it == _activeTracks.end()) return;
        // Taken out before the erase, which would destroy it, and called after it, so that the
        // completion may start the same product again without being refused as already under way.
        auto done = std::move(it->second.OnPurchaseComplete);
        _activeTracks.erase(it);
        if (done) done(IAPResultType::Fail);
    }
}

sdk::PurchaseProcessingResult BaseIAPPlatform::ProcessPurchase(const sdk::StoreProduct& purchasedProduct) {
    engine::Log::Info("ProcessPurchase");
    const IAPDataItem* entry = IAPHelper::FindItem(purchasedProduct.id);
    if (!entry) {
        engine::Log::Error("Undefined item: " + purchasedProduct.id);
        return sdk::PurchaseProcessingResult::Complete;
    }
    // The transaction id tells a repeated delivery from a new purchase of the same product. A
    // purchase without an id never matches and goes on to be granted.
    if (WasGranted(GrantedRecords(), "transactionId", purchasedProduct.transactionId)) {
        // Granted before the store heard it was finished (a kill, a restart):
        // now it only needs finishing.
        engine::Log::Info("IAP already granted, finishing: " + purchasedProduct.id);
        return sdk::PurchaseProcessingResult::Complete;
    }
    // A grant that could not be stored is not finished: the store keeps it
    // and it comes again at the next start.
    if (!ProcessPurchaseSuccess(purchasedProduct, IAPDataItem(*entry))) return sdk::PurchaseProcessingResult::Pending;
    engine::KillPoint::Reach("iap-before-store-finish");
    return sdk::PurchaseProcessingResult::Complete;
}

bool BaseIAPPlatform::ProcessPurchaseSuccess(const sdk::StoreProduct& product, const IAPDataItem& entry) {
    IAPTrack track;
    // The track leaves the map before the grant, so its completion can be called only once and may
    // start the same product again. If the commit then fails, the next delivery finds no active
    // track and is matched through the saved attempt, whose uuid did not get on record.
    if (auto it = _activeTracks.find(product.id); it != _activeTracks.end()) {
        track = std::move(it->second);
        _activeTracks.erase(it);
        track.Product = product;
    } else {
        const IAPTrackSaveData saved = IAPTrackSaveSystem::GetIAPTrackDataByProductId(product.id);
        // Say an attempt with uuid A was saved and the game was killed. On the next start the
        // store delivers the product, A is not among the granted records, and the purchase is told
        // as A with its full rewards. Once A is on record, a further delivery with a new
        // transaction id counts as a restore, as does one with no saved attempt at all.
        const bool ungrantedAttempt =
            saved.productId && !WasGranted(GrantedRecords(), "purchaseUuid", saved.currentPurchaseUuid.value_or(""));
        if (ungrantedAttempt) {
            // Bought in an earlier run (an answer after a restart, a deferred
            // purchase approved since): told with the attempt that started it.
            auto orPending = [](const std::optional<std::string>& v) { return v && !v->empty() ? *v : kPending; };
            track.CurrentPurchaseUuid = orPending(saved.currentPurchaseUuid);
            track.PurchaseSource = orPending(saved.purchaseSource);
            track.AdditionalParameters = IAPTrackSaveSystem::ParametersFromJson(saved.additionalParametersJson);
            engine::Log::Info(fmt::format("IAP pending => {} uuid: {} source: {} parameters: {}", product.id,
                                          track.CurrentPurchaseUuid, track.PurchaseSource,
                                          saved.additionalParametersJson.value_or("{}")));
        } else {
            track.CurrentPurchaseUuid = kRestore;
            track.PurchaseSource = kRestore;
            track.IsRestore = true;
            engine::Log::Info("IAP Restored => " + product.id + " ");
        }
        track.Product = product;
        track.BoughtItem = entry;
    }
    if (!ProcessItemBought(track)) return false;
    // The grant is already stored here. An exception from reporting is therefore only logged: if
    // it reached ProcessPurchase, the store would not hear Complete for goods the player already
    // has.
    try {
        SendPurchaseApprovedEvents(track);
        SendAttributionPurchaseEvent(product);
    } catch (const std::exception& e) {
        engine::Log::Error(std::string(e.what()) + " failed sending analytics. " +
                           std::string(IAPItemTypes::Name(entry.EnumValue)));
    }
    return true;
}

bool BaseIAPPlatform::ProcessItemBought(IAPTrack& track) {
    bool stored = false;
    {
        // The inner block ends the transaction before the result is acted on, so the trackers and
        // the completion below run when it is over.
        engine::PlayerPrefs::Transaction grant;
        if (track.BoughtItem.ProcessingType == IAPDataItemProcessingType::Custom) {
            if (auto processor = IAPCustomProcessors::GetCustomProcessor(track.BoughtItem.EnumValue))
                processor(track.IsRestore);
        } else {
            ProcessInventoryRewards(track);
        }
        // Listeners are called while the transaction is still open, ahead of the commit, so the
        // purchase is announced before it is known whether the grant could be stored.
        IAPHelper::TriggerOnItemBought(track);
        if (track.BoughtItem.ProductType == sdk::StoreProductType::Subscription)
            SubscriptionHelper::ProcessSubscriptionPurchase(track.BoughtItem.EnumValue, track.IsRestore, track);
        // Goods and record have to share one commit. Goods without the record would be granted
        // again at the next delivery; a record without the goods would make ProcessPurchase finish
        // a purchase that gave nothing.
        RecordGranted(track);
        engine::KillPoint::Reach("iap-before-grant-commit");
        stored = grant.Commit();
    }
    if (!stored) {
        engine::Log::Error("IAP grant of " + track.BoughtItem.GetNameWithPrefix() +
                           " could not be stored; the store keeps the purchase for the next start");
        // The counters follow the store again.
        for (const RewardData& reward : track.BoughtItem.Rewards) InventoryHelper::TriggerTracker(reward.Type, false);
    } else {
        engine::KillPoint::Reach("iap-grant-committed");
    }
    DeactivatePurchaseCanvas();
    // Called last, when the outcome is known and the canvas is hidden, so the callback may open a
    // new purchase that shows the canvas again.
    if (track.OnPurchaseComplete) track.OnPurchaseComplete(stored ? IAPResultType::Success : IAPResultType::Fail);
    return stored;
}

void BaseIAPPlatform::ProcessInventoryRewards(const IAPTrack& track) {
    std::vector<RewardData> rewards;
    // For a product with one restorable and one other reward, a purchase gives both and a restore
    // gives only the first. A reward type without inventory data is also left out of a restore,
    // while a purchase passes it on unchecked.
    for (const RewardData& reward : track.BoughtItem.Rewards) {
        if (track.IsRestore) {
            const InventoryDataItem* data = InventoryHelper::GetDataItem(reward.Type);
            if (!data || !data->isRestorable) continue;
        }
        rewards.push_back(reward);
    }
    const std::string productId = track.Product ? track.Product->id : track.BoughtItem.GetNameWithPrefix();
    // The source is prefixed for the inventory, so a purchase from "shop" is booked as "iap-shop"
    // and a restore as "iap-restore".
    InventoryHelper::AddInventoryItems(rewards, "iap-" + track.PurchaseSource, productId, false);
}

void BaseIAPPlatform::OnPurchaseFailed(const sdk::StoreProduct& product, sdk::PurchaseFailureReason reason) {
    // Both forms of the callback share one path; this one has no text from the store, so the
    // message is empty.
    OnPurchaseFailed(product, sdk::PurchaseFailureDescription{product.id, reason, ""});
}

void BaseIAPPlatform::OnPurchaseFailed(const sdk::StoreProduct& product,
                                       const sdk::PurchaseFailureDescription& failure) {
    const IAPDataItem* entry = IAPHelper::FindItem(product.id);
    if (!entry) {
        engine::Log::Error("IAP Error: Undefined item with id: " + product.id);
        return;
    }
    // A copy of the catalogue entry is passed on, so it stays valid whatever the completion called
    // further down does to the catalogue.
    ProcessPurchaseFailed(product, IAPDataItem(*entry), failure);
}

void BaseIAPPlatform::ProcessPurchaseFailed(const sdk::StoreProduct& product, const IAPDataItem& entry,
                                            const sdk::PurchaseFailureDescription& failure) {
    IAPTrack track;
    if (auto it = _activeTracks.find(product.id); it != _activeTracks.end()) {
        track = std::move(it->second);
        _activeTracks.erase(it);
    } else {
        // No attempt of this run waits for the product, so there is no completion to call and the
        // failure is reported under the restore label. Saved attempts are not looked up here,
        // unlike in ProcessPurchaseSuccess.
        track.CurrentPurchaseUuid = kRestore;
        track.PurchaseSource = kRestore;
        track.IsRestore = true;
        track.BoughtItem = entry;
    }
    track.Product = product;
    SendPurchaseFailedEvent(track, failure);
    DeactivatePurchaseCanvas();
    if (track.OnPurchaseComplete) track.OnPurchaseComplete(IAPResultType::Fail);
}

void BaseIAPPlatform::OnPurchaseDeferred(const sdk::StoreProduct& product) { ShowPendingScreen(product); }

// The track stays in _activeTracks and its completion is not called yet. Until the store answers,
// another purchase of the product is refused; an approval later in this run finds the track and
// completes it as usual.
void BaseIAPPlatform::ShowPendingScreen(const sdk::StoreProduct& product) {
    engine::Log::Info("ShowPendingScreen " + product.id);
    DeactivatePurchaseCanvas();
    auto message = std::make_shared<PurchaseRestoreScreenMessageParameters>();
    message->Message = PendingMessage;
    ScreenManager::ShowScreen(ScreenType::PurchaseSuccess, message, "", "iap_pending");
}

void BaseIAPPlatform::RestorePurchases() {
    // The store delivers what the player owns at every start; a restore
    // asks for nothing more.
    engine::Log::Info("RestorePurchases");
}

std::string BaseIAPPlatform::GetPriceString(IAPItemType type) {
    const IAPDataItem* entry = IAPHelper::FindItem(type);
    // The placeholder stands for a store that is not ready, an unknown item and a product the
    // store does not list. It is not replaced later, so a caller has to ask again once the store
    // is up.
    if (!IsInitialized() || !entry) return "---";
    const auto product = sdk::StoreSdk::GetProduct(entry->GetNameWithPrefix());
    if (!product) return "---";
    return FormatPrice(product->localizedPrice, product->isoCurrencyCode);
}

std::string BaseIAPPlatform::FormatPrice(double price, const std::string& isoCurrencyCode) {
    // The device's number format: '.' before the cents, none for a whole amount
    // of a currency without cents.
    const bool whole = std::fabs(price - std::round(price)) < 1e-9;
    const std::string number = whole && (isoCurrencyCode == "JPY" || isoCurrencyCode == "KRW")
                                   ? fmt::format("{:.0f}", price)
                                   : fmt::format("{:.2f}", price);
    // The format is chosen at run time, which fmt accepts only through fmt::runtime. A currency
    // that is not in the table gets the bare number, such as "19.99".
    for (const CurrencyFormat& f : kCurrencyFormats)
        if (isoCurrencyCode == f.code) return fmt::format(fmt::runtime(f.format), number);
    return number;
}

std::string BaseIAPPlatform::GetOrderId(const std::string& receipt) {
    // The id lies three texts deep: the receipt holds Payload, Payload holds json, and json holds
    // orderId. InnerJson answers null for any broken level and accepts null as input, so a fault
    // at the top passes down to the "-1" below without a check at each step.
    const auto outer = nlohmann::json::parse(receipt, nullptr, false);
    const nlohmann::json payload = InnerJson(outer, "Payload");
    const nlohmann::json data = InnerJson(payload, "json");
    if (!data.is_object() || !data.contains("orderId") || !data["orderId"].is_string()) return "-1";
    const std::string id = data["orderId"].get<std::string>();
    return id.empty() ? "redeem_code" : id;
}

// --- Analytics

ParameterDictionary BaseIAPPlatform::PurchaseParameters(const IAPTrack& track) const {
    ParameterDictionary p;
    const std::string id = track.Product ? track.Product->id : track.BoughtItem.GetNameWithPrefix();
    p.Set("item_id", id);
    p.Set("item_price", track.Product ? FormatInvariant(track.Product->localizedPrice) : std::string("0"));
    p.Set("purchase_currency", track.Product ? track.Product->isoCurrencyCode : std::string());
    // The attempt event and the approved or failed event of one purchase carry the same uuid,
    // which is what joins them in analytics. Restores all carry "restore" and cannot be told apart
    // by it.
    p.Set("purchase_attempt_uuid", track.CurrentPurchaseUuid);
    p.Set("purchase_source", GameControllerData::GetSourcePrefix() + track.PurchaseSource);
    return p;
}

void BaseIAPPlatform::SendPurchaseAttemptEvent(const IAPTrack& track) {
    ParameterDictionary p = PurchaseParameters(track);
    for (const auto& [key, value] : track.AdditionalParameters) p.Set(key, value);
    AnalyticsManager::SendEvent(IAPHelper::AnalyticsEventTypes::PurchaseAttempt, std::move(p));
}

void BaseIAPPlatform::SendPurchaseApprovedEvents(const IAPTrack& track) {
    ParameterDictionary p = PurchaseParameters(track);
    p.Set("order_id", GetOrderId(track.Product ? track.Product->receipt : std::string()));
    for (const auto& [key, value] : track.AdditionalParameters) p.Set(key, value);
    AnalyticsManager::SendEvent(IAPHelper::AnalyticsEventTypes::PurchaseApproved, p);
    AnalyticsManager::SendEvent(IAPHelper::AnalyticsEventTypes::InAppPurchase, p);
    // This event has no parameters; the product is told by the name alone, and analytics and
    // attribution receive the same name.
    const std::string name = "purchase_" + track.BoughtItem.GetPrefixlessName(false);
    AnalyticsManager::SendEvent(name);
    sdk::AttributionSdk::SendEvent(name, {});
}

void BaseIAPPlatform::SendPurchaseFailedEvent(const IAPTrack& track, const sdk::PurchaseFailureDescription& failure) {
    ParameterDictionary p = PurchaseParameters(track);
    p.Set("fail_reason", std::string(sdk::PurchaseFailureReasonName(failure.reason)));
    p.Set("fail_message", failure.message);
    for (const auto& [key, value] : track.AdditionalParameters) p.Set(key, value);
    AnalyticsManager::SendEvent(IAPHelper::AnalyticsEventTypes::PurchaseFailed, std::move(p));
}

}  // namespace quorlin
