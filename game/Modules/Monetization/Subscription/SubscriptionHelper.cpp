#include "game/Modules/Monetization/Subscription/SubscriptionHelper.h"

#include <string>

#include "engine/Log.h"

namespace quorlin {

void SubscriptionHelper::ProcessSubscriptionPurchase(IAPItemType id, bool isRestore, const IAPTrack&) {
    engine::Log::Warning("Subscription " + std::string(IAPItemTypes::Name(id)) + (isRestore ? " restored" : " bought") +
                         ": subscriptions are not kept by this build");
}

}  // namespace quorlin
