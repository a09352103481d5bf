#include "game/Modules/Monetization/InAppAdvertisementAdapter/AdManagerAdapter.h"

#include <map>
#include <vector>

#include "engine/Statics.h"
#include "game/Modules/Utility/Inventory/InventoryHelper.h"

namespace quorlin {
namespace {
struct State {
    std::map<ShowAdRequestType, std::vector<AdManagerAdapter::Handler>> _events;
    std::map<ShowAdRequestType, std::vector<std::function<bool()>>> _adReadyEvents;
};
State& S() { return engine::StaticState<State>::Get(); }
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
    if (it == S()._events.end() || it->second.empty()) {
        if (onCompleteAction) onCompleteAction(AdShowResult::Failed);
        return;
    }
    const auto handlers = it->second;
    for (const auto& handler : handlers) handler(callerInfo, onCompleteAction);
}

bool AdManagerAdapter::IsAdReady(ShowAdRequestType type) {
    const auto it = S()._adReadyEvents.find(type);
    if (it == S()._adReadyEvents.end()) return false;
    bool answer = false;
    for (const auto& check : std::vector<std::function<bool()>>(it->second)) answer = check && check();
    return answer;
}

bool AdManagerAdapter::HasAdService(ShowAdRequestType type) {
    const auto it = S()._events.find(type);
    return it != S()._events.end() && !it->second.empty();
}

bool AdManagerAdapter::IsNoAd() { return InventoryHelper::GetInventoryItem(InventoryItemType::NoAds) > 0; }

void AdManagerAdapter::Register(ShowAdRequestType type, Handler handler) {
    if (handler) S()._events[type].push_back(std::move(handler));
}

void AdManagerAdapter::RegisterAdReadyEvent(ShowAdRequestType type, std::function<bool()> check) {
    if (check) S()._adReadyEvents[type].push_back(std::move(check));
}

}  // namespace quorlin
