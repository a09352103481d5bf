/*
 * Forwards purchase, price and restore calls to one store platform, and keeps the parsed product
 * catalogue and the bought-item event beside it in a single State. Initialize builds the platform;
 * until then Platform() is null, so a purchase answers Fail, a price reads "---" and a restore
 * does nothing. Catalogue lookups go through Data(), which parses a text resource on first use and
 * again when the configured version changes, so they work without the platform.
 */
#include "game/Modules/Monetization/InAppPurchasing/IAPHelper.h"

#include <fmt/format.h>

#include <memory>
#include <optional>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Resources.h"
#include "engine/Statics.h"
#include "engine/Templates.h"
#include "game/Modules/Monetization/InAppPurchasing/AndroidIAPPlatform.h"
#include "game/Modules/Monetization/InAppPurchasing/IAPPlatformContainer.h"
#include "game/Modules/Monetization/LTVTracker/LTVTracker.h"
#include "game/Modules/Utility/Config/ConfigSystem.h"
#include "game/Modules/Utility/Initializer/Initializer.h"

namespace quorlin {
namespace {
struct State {
    std::optional<IAPData> _data;
    int _cachedDataVersion = -1;
    engine::Tracked<BaseIAPPlatform> _platform;
    engine::Event<const IAPTrack&> OnItemBought;
};
State& S() { return engine::StaticState<State>::Get(); }

// Gives GetRewards an empty list to return by reference when a product has no catalogue entry;
// being static, it outlives the call.
const std::vector<RewardData>& NoRewards() {
    static const std::vector<RewardData> none;
    return none;
}
}  // namespace

void IAPHelper::AddToInitializer() {
    Initializer::AddToInitializables(InitializableItem(InitializableType::InAppPurchasing, InitializableType::None,
                                                       std::make_shared<IAPHelper>(),
                                                       InitializationMode::HoldLoadingScreen));
}

BaseIAPPlatform* IAPHelper::CreatePlatform(engine::GameObject& owner) {
    return owner.AddComponent<AndroidIAPPlatform>();
}

void IAPHelper::Initialize(std::function<void(InitializableType)> callback) {
    engine::GameObject* manager = engine::Templates::Instantiate("IAPManager");
    engine::GameObject::DontDestroyOnLoad(manager);
    BaseIAPPlatform* platform = CreatePlatform(*manager);
    // Stored before Init, so Platform() already answers for whatever runs during Init, the
    // start-up callback included.
    S()._platform = platform;
    if (auto* container = manager->GetComponent<IAPPlatformContainer>())
        platform->SetPurchaseCanvas(container->PurchaseCanvas());
    else
        engine::Log::Error("The template IAPManager has no IAPPlatformContainer: purchases show no overlay");
    platform->Init(std::move(callback));
}

BaseIAPPlatform* IAPHelper::Platform() { return S()._platform.Get(); }

void IAPHelper::StartPurchase(IAPItemType type, const std::string& source, std::function<void(IAPResultType)> callback,
                              const ParameterDictionary& additionalParameters) {
    BaseIAPPlatform* platform = Platform();
    if (!platform) {
        engine::Log::Error("IAP Failed: Not initialized.");
        // The callback is optional, and calling an empty std::function would throw.
        if (callback) callback(IAPResultType::Fail);
        return;
    }
    platform->StartPurchase(type, source, std::move(callback), additionalParameters);
}

std::string IAPHelper::GetPriceString(IAPItemType type) {
    BaseIAPPlatform* platform = Platform();
    return platform ? platform->GetPriceString(type) : "---";
}

void IAPHelper::RestorePurchases() {
    if (BaseIAPPlatform* platform = Platform()) platform->RestorePurchases();
}

IAPHelper::ItemBoughtHandle IAPHelper::SubscribeOnItemBought(std::function<void(const IAPTrack&)> listener) {
    return S().OnItemBought.Subscribe(std::move(listener));
}

void IAPHelper::TriggerOnItemBought(const IAPTrack& track) { S().OnItemBought.Invoke(track); }

int IAPHelper::GetPurchaseCountForItem(IAPItemType type) {
    // The id is the active prefix followed by the enum value's name and is compared exactly: with
    // a prefix "p.", coin_1 is counted under "p.coin_1".
    const std::string id = GetActivePrefix() + std::string(IAPItemTypes::Name(type));
    int count = 0;
    for (const PurchaseRecord& record : LTVTracker::GetIAPRecords())
        if (record.productId == id) ++count;
    return count;
}

int IAPHelper::IAPDataVersion() { return ConfigSystem::GetInt(ConfigKey::IAPDataJson); }

std::string IAPHelper::IAPDataFileName() { return fmt::format("IAPData{0}", IAPDataVersion()); }

// The reference, and the item pointers and reward lists taken from it, point into the cached
// catalogue. Don't keep them across ResetDataCache or a change of the configured version, since
// both destroy what they point to.
const IAPData& IAPHelper::Data() {
    State& s = S();
    const int version = IAPDataVersion();
    if (!s._data || version != s._cachedDataVersion) {
        // The version is noted before loading, and a missing resource caches an empty catalogue.
        // With version 3 and no "IAPData3", the error is therefore logged once, and later lookups
        // find no items without trying the load again.
        s._cachedDataVersion = version;
        const std::string name = IAPDataFileName();
        if (auto text = engine::Resources::LoadText(name)) {
            s._data = IAPData::FromText(*text, name);
        } else {
            engine::Log::Error("The product catalogue " + name + " is missing; no product is sold");
            s._data = IAPData{};
        }
    }
    return *s._data;
}

// Forces a new parse at the next Data() call even though the version is unchanged, because Data()
// also reloads when the cache is empty.
void IAPHelper::ResetDataCache() { S()._data.reset(); }

const IAPDataItem* IAPHelper::FindItem(IAPItemType type) { return Data().FindItemWithType(type); }

const IAPDataItem* IAPHelper::FindItem(const std::string& productId) { return Data().FindItemWithName(productId); }

const std::vector<RewardData>& IAPHelper::GetRewards(IAPItemType type) {
    const IAPDataItem* item = FindItem(type);
    return item ? item->Rewards : NoRewards();
}

std::string IAPHelper::GetActivePrefix() { return Data().AndroidIdPrefix; }

}  // namespace quorlin
