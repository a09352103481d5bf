/*
 * Keeps a table of functions per advertisement type and network, and walks the enabled networks in
 * a fixed order until one returns true. Networks fill the tables through the Register methods;
 * Initialize then runs their start functions, sets `completed` and asks for the first loads. Until
 * that flag is set, the load, show and retry walks answer false without asking a network. The
 * configuration switches are asked for again on each walk, not remembered from the start.
 */
#include "game/Modules/Monetization/InAppAdvertisement/AdManagerExternalNetworksAdapter.h"

#include <array>
#include <map>
#include <memory>
#include <optional>

#include "engine/Statics.h"
#include "game/Modules/Monetization/InAppAdvertisement/AdManager.h"
#include "game/Modules/Monetization/InAppAdvertisementAdapter/AdManagerAdapter.h"
#include "game/Modules/Utility/Config/ConfigSystem.h"
#include "game/Modules/Utility/Initializer/Initializer.h"

namespace quorlin {
namespace {
using Network = AdManagerExternalNetworksAdapter::Network;

// Priority order, not the numeric order of the enum. For a rewarded load with all networks
// enabled, BidFloor is asked first, then Amazon, and Default only when both have declined or have
// no function.
constexpr std::array kLoadOrder{Network::BidFloor, Network::Amazon, Network::Default};
constexpr std::array kFirstLoads{AdType::Banner, AdType::BigBanner, AdType::Interstitial, AdType::VideoInterstitial,
                                 AdType::Rewarded};

struct State {
    bool completed = false;
    std::map<Network, std::function<void()>> starts;
    std::map<std::pair<AdType, Network>, AdManagerExternalNetworksAdapter::LoadEvent> loads;
    std::map<std::pair<AdType, Network>, AdManagerExternalNetworksAdapter::LoadFailEvent> loadFails;
    std::map<std::pair<AdType, Network>, AdManagerExternalNetworksAdapter::ShowEvent> shows;
};
State& S() { return engine::StaticState<State>::Get(); }

// A network with a configuration key is enabled by it; the default one always.
std::optional<ConfigKey> KeyOf(Network network) {
    switch (network) {
        case Network::Amazon: return ConfigKey::AmazonAdsEnabled;
        case Network::BidFloor: return ConfigKey::BidFloorEnabled;
        case Network::Default: return std::nullopt;
    }
    // Reached only by a value outside the enum, which IsEnabled would then treat as enabled.
    return std::nullopt;
}

bool IsEnabled(Network network) {
    const auto key = KeyOf(network);
    return !key || ConfigSystem::GetBool(*key);
}

// Gives null both for a missing entry and for an empty function, so registering an empty function
// withdraws a network for that type.
template <class F>
auto Find(const std::map<std::pair<AdType, Network>, F>& table, AdType type, Network network) -> const F* {
    const auto it = table.find({type, network});
    return it == table.end() || !it->second ? nullptr : &it->second;
}
}  // namespace

void AdManagerExternalNetworksAdapter::AddSelf() {
    Initializer::AddToInitializables(InitializableItem(
        InitializableType::AdManagerExternalNetworksAdapter, InitializableType::InAppAdvertisement,
        std::make_shared<AdManagerExternalNetworksAdapter>(), InitializationMode::UnHoldLoadingScreen));
}

void AdManagerExternalNetworksAdapter::Initialize(std::function<void(InitializableType)> callback) {
    InitializeExternalNetworks();
    // Set before the callback and the first loads, since TryLoadAd answers false while it is
    // unset; set after them, no first load would go out.
    S().completed = true;
    if (callback) callback(InitializableType::AdManagerExternalNetworksAdapter);
    for (AdType type : kFirstLoads) TryLoadAd(type);
}

void AdManagerExternalNetworksAdapter::RegisterExternalNetwork(Network network, std::function<void()> start) {
    S().starts[network] = std::move(start);
}
void AdManagerExternalNetworksAdapter::RegisterLoadEvent(AdType type, Network network, LoadEvent load) {
    S().loads[{type, network}] = std::move(load);
}
void AdManagerExternalNetworksAdapter::RegisterLoadFailEvent(AdType type, Network network, LoadFailEvent loadFail) {
    S().loadFails[{type, network}] = std::move(loadFail);
}
void AdManagerExternalNetworksAdapter::RegisterShowEvent(AdType type, Network network, ShowEvent show) {
    S().shows[{type, network}] = std::move(show);
}

void AdManagerExternalNetworksAdapter::InitializeExternalNetworks() {
    for (Network network : {Network::Amazon, Network::BidFloor}) {
        const auto it = S().starts.find(network);
        if (it != S().starts.end() && it->second && IsEnabled(network)) it->second();
    }
}

bool AdManagerExternalNetworksAdapter::TryLoadAd(AdType type) {
    if (!S().completed) return false;
    // Rewarded loads go on for a player without ads; the other types stop here, before
    // OnLoadTrigger has run.
    if (type != AdType::Rewarded && AdManagerAdapter::IsNoAd()) return false;
    AdManager::OnLoadTrigger(type);
    for (Network network : kLoadOrder) {
        if (!IsEnabled(network)) continue;
        // Copied: a load may register or replace functions.
        const LoadEvent* load = Find(S().loads, type, network);
        if (load && LoadEvent(*load)()) return true;
    }
    return false;
}

bool AdManagerExternalNetworksAdapter::TryShowAd(AdType type, std::string& unitId) {
    // Cleared before the check of `completed`, so an id left in the caller's string does not
    // survive an early false.
    unitId.clear();
    if (!S().completed) return false;
    for (Network network : kLoadOrder) {
        if (!IsEnabled(network)) continue;
        const ShowEvent* show = Find(S().shows, type, network);
        if (show && ShowEvent(*show)(unitId)) return true;
    }
    return false;
}

bool AdManagerExternalNetworksAdapter::TryLoadOnLoadFailed(AdType type, const std::string& unitId,
                                                           const AdErrorInfo& error) {
    // No OnLoadTrigger here, unlike in TryLoadAd: a retry keeps the request parameters of the load
    // that failed.
    if (!S().completed) return false;
    for (Network network : kLoadOrder) {
        if (!IsEnabled(network)) continue;
        const LoadFailEvent* loadFail = Find(S().loadFails, type, network);
        if (loadFail && LoadFailEvent(*loadFail)(unitId, error)) return true;
    }
    return false;
}

bool AdManagerExternalNetworksAdapter::IsStarted() { return S().completed; }

}  // namespace quorlin
