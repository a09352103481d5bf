/*
 * Triggers the collection first when a win left the event active, then either hands the flow's
 * completion to the event screen or calls it at once.
 */
#include "game/Modules/Feature/SeasonalEvent/SeasonalEventFlowItem.h"

#include <memory>

#include "game/Modules/Feature/SeasonalEvent/SeasonalEventHelper.h"
#include "game/Modules/Feature/SeasonalEvent/SeasonalEventScreen.h"
#include "game/Modules/UI/ScreenManager.h"

namespace quorlin {

void SeasonalEventFlowItem::Process(Completion onComplete) {
    if (isAfterwin && SeasonalEventHelper::IsEventActive()) SeasonalEventHelper::TriggerCollection();
    if (SeasonalEventHelper::ShouldShowInFlow(isAfterwin)) {
        auto parameters = std::make_shared<SeasonalEventScreenParameters>();
        parameters->IsFromFlow = true;
        parameters->OnComplete = std::move(onComplete);
        // A screen that cannot open (a form without one) still completes through its parameters.
        if (ScreenManager::ShowScreen(SeasonalEventHelper::GetActiveEventScreenType(), parameters, "", "flow"))
            SeasonalEventHelper::OnPopUpShow();
        // The completion was moved into the parameters, so the call below must not be reached with
        // it.
        return;
    }
    if (onComplete) onComplete();
}

}  // namespace quorlin
