/*
 * Passes advertisement requests from game code to the handlers registered for their kind, and
 * answers questions about readiness, no-ads ownership and banner space. The lists, the id counter,
 * the size provider and the no-ads event live in one state object that the static methods share.
 * Both show calls end in TriggerEvent, which either calls the handlers in the order they were
 * registered or answers Failed itself.
 */
#include "game/Modules/Monetization/InAppAdvertisementAdapter/AdManagerAdapter.h"

#include <map>
#include <vector>

#include "engine/Screen.h"
#include "engine/Statics.h"
#include "game/Modules/Utility/Inventory/InventoryHelper.h"

namespace quorlin {
namespace {
struct RegisteredHandler {
    AdManagerAdapter::HandlerId id;
    AdManagerAdapter::Handler handler;
};

struct State {
    std::map<ShowAdRequestType, std::vector<RegisteredHandler>> _events;
    std::map<ShowAdRequestType, std::vector<std::function<bool()>>> _adReadyEvents;
    // Starts at 1 because Register answers 0 for an empty handler, so 0 never names a registered
    // one.
    AdManagerAdapter::HandlerId nextId = 1;
    std::function<AdManagerAdapter::AdSize()> GetAdSize;
    engine::Event<> OnNoAdSuccess;
};
State& S() { return engine::StaticState<State>::Get(); }

// Phone screens are measured against a canvas this many units high.
constexpr float kReferenceHeight = 2688;
}  // namespace

void AdManagerAdapter::ShowRewardedAd(const AdCallerInfo& callerInfo, Completion onCompleteAction) {
    TriggerEvent(ShowAdRequestType::Rewarded, callerInfo, std::move(onCompleteAction));
}

void AdManagerAdapter::ShowInterstitialAd(const AdCallerInfo& callerInfo, Completion onCompleteAction) {
    TriggerEvent(ShowAdRequestType::Interstitial, callerInfo, std::move(onCompleteAction));
}

void AdManagerAdapter::TriggerEvent(ShowAdRequestType type, const AdCallerInfo& callerInfo,
                                    Completion onCompleteAction) {
    const auto it = S()._events.find(type);
    // The kind can be missing or have an empty list, since Unregister leaves the key in the map.
    if (it == S()._events.end() || it->second.empty()) {
        if (onCompleteAction) onCompleteAction(AdShowResult::Failed);
        return;
    }
    // The loop runs over a copy: a handler that registers or unregisters during the call would
    // invalidate iterators into the live list.
    const auto handlers = it->second;
    for (const auto& registered : handlers) registered.handler(callerInfo, onCompleteAction);
}

bool AdManagerAdapter::IsAdReady(ShowAdRequestType type) {
    const auto it = S()._adReadyEvents.find(type);
    if (it == S()._adReadyEvents.end()) return false;
    bool answer = false;
    // Each result overwrites the one before: checks answering true, false give false, and false,
    // true give true.
    for (const auto& check : std::vector<std::function<bool()>>(it->second)) answer = check && check();
    return answer;
}

bool AdManagerAdapter::HasAdService(ShowAdRequestType type) {
    const auto it = S()._events.find(type);
    return it != S()._events.end() && !it->second.empty();
}

bool AdManagerAdapter::IsNoAd() { return InventoryHelper::GetInventoryItem(InventoryItemType::NoAds) > 0; }

AdManagerAdapter::HandlerId AdManagerAdapter::Register(ShowAdRequestType type, Handler handler) {
    if (!handler) return 0;
    const HandlerId id = S().nextId++;
    S()._events[type].push_back({id, std::move(handler)});
    return id;
}

void AdManagerAdapter::Unregister(ShowAdRequestType type, HandlerId id) {
    auto it = S()._events.find(type);
    if (it == S()._events.end()) return;
    std::erase_if(it->second, [id](const RegisteredHandler& r) { return r.id == id; });
}

void AdManagerAdapter::RegisterAdReadyEvent(ShowAdRequestType type, std::function<bool()> check) {
    if (check) S()._adReadyEvents[type].push_back(std::move(check));
}

AdManagerAdapter::AdSize AdManagerAdapter::GetAdSize() {
    const auto& provider = S().GetAdSize;
    return provider ? provider() : AdSize{320, 50};
}

void AdManagerAdapter::SetAdSizeProvider(std::function<AdSize()> provider) { S().GetAdSize = std::move(provider); }

// For a 320 x 50 banner on a 1080 x 2400 screen the scale is 1080 / 320 = 3.375, the banner is
// 168.75 pixels high, and 168.75 * 2688 / 2400 gives 189 canvas units.
float AdManagerAdapter::GetBannerAdOffset() {
    if (IsNoAd()) return 0;
    const auto [w, h] = GetAdSize();
    const float width = static_cast<float>(engine::Screen::Width());
    const float height = static_cast<float>(engine::Screen::Height());
    // Both values are divisors below, so a missing size gives no offset.
    if (w <= 0 || height <= 0) return 0;
    // The banner is scaled to the screen's width.
    return h * (width / w) * kReferenceHeight / height;
}

engine::Event<>::Handle AdManagerAdapter::SubscribeOnNoAdSuccess(std::function<void()> listener) {
    return S().OnNoAdSuccess.Subscribe(std::move(listener));
}

void AdManagerAdapter::TriggerNoAdSuccess() { S().OnNoAdSuccess.Invoke(); }

}  // namespace quorlin
