#include "game/Modules/UI/RateUs/RateUsFlowItem.h"

#include "game/Modules/UI/RateUs/RateUsManager.h"
#include "game/Modules/UI/ScreenManager.h"

namespace quorlin {

void RateUsFlowItem::Process(Completion onComplete) {
    RateUsManager* manager = RateUsManager::Instance();
    if (manager && manager->ShouldShowRateUs()) {
        // A prompt that cannot open still completes (the screen manager runs it).
        ScreenManager::ShowScreen(ScreenType::RateUsScreen, std::move(onComplete));
        return;
    }
    onComplete();
}

}  // namespace quorlin
