/*
 * Passes the menu flow on, either at once or through the subscription screen, which then holds the
 * completion.
 */
#include "game/Modules/Monetization/Subscription/SubscriptionFlowItem.h"

#include <memory>

#include "game/Modules/Monetization/InAppAdvertisementAdapter/AdManagerAdapter.h"
#include "game/Modules/Monetization/Subscription/SubscriptionHelper.h"
#include "game/Modules/UI/OnCompleteScreenParameters.h"
#include "game/Modules/UI/ScreenManager.h"

namespace quorlin {

void SubscriptionFlowItem::Process(Completion onComplete) {
    // The checks run left to right, so the level rule is asked last, and only after a win.
    if (afterWin && !AdManagerAdapter::IsNoAd() &&
        !SubscriptionHelper::IsSubscriptionActive(IAPItemType::limited_sub) &&
        SubscriptionHelper::ShouldShowSubscriptionFlow()) {
        // A screen that cannot open still completes (the parameters are told).
        ScreenManager::ShowScreen(ScreenType::SubscriptionScreen,
                                  std::make_shared<OnCompleteScreenParameters>(std::move(onComplete)));
        // Returns here because the completion has been moved into the screen's parameters.
        return;
    }
    if (onComplete) onComplete();
}

}  // namespace quorlin
