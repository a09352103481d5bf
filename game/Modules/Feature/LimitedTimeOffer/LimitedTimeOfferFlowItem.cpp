/*
 * Opens the offer screen as a step of the menu flow. The completion goes either to the screen's
 * parameters or straight to the call at the end, so the flow goes on with or without the popup.
 */
#include "game/Modules/Feature/LimitedTimeOffer/LimitedTimeOfferFlowItem.h"

#include <memory>

#include "game/Modules/Feature/LimitedTimeOffer/LimitedTimeOfferHelper.h"
#include "game/Modules/Feature/LimitedTimeOffer/LimitedTimeOfferScreen.h"
#include "game/Modules/UI/ScreenManager.h"

namespace quorlin {

void LimitedTimeOfferFlowItem::Process(Completion onComplete) {
    // The constructor's flag is tested first, so flows not started by a win never ask the helper.
    if (_isAfterWin && LimitedTimeOfferHelper::ShouldShowPopupInFlow()) {
        auto parameters = std::make_shared<LimitedTimeOfferScreenParameters>();
        parameters->OnComplete = std::move(onComplete);
        // A screen that cannot open still completes (the parameters are told).
        ScreenManager::ShowScreen(ScreenType::LimitedTimeOfferScreen, parameters, "", "flow");
        return;
    }
    if (onComplete) onComplete();
}

}  // namespace quorlin
