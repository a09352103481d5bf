/*
 * Runs one step of the menu flow: it opens the offer screen that is due and hands it the
 * completion, or completes at once so that the flow goes on.
 */
#include "game/Modules/Monetization/SpecialOffer/SpecialOfferFlowItem.h"

#include <memory>

#include "game/Modules/Monetization/SpecialOffer/SpecialOfferHelper.h"
#include "game/Modules/Monetization/SpecialOffer/SpecialOfferScreenParameters.h"
#include "game/Modules/UI/ScreenManager.h"
#include "game/Modules/Utility/Config/ConfigSystem.h"
#include "game/Modules/Utility/Level/LevelHelper.h"

namespace quorlin {

void SpecialOfferFlowItem::Process(Completion onComplete) {
    ScreenType screen = ScreenType::None;
    // The helper is asked last; when the setting is off or no win came before, the screen stays
    // None.
    const bool show =
        ConfigSystem::GetBool(ConfigKey::SpecialOfferAutoPopUpEnabled) && isAfterWin &&
        SpecialOfferHelper::ShouldShowOfferScreen(SpecialOfferTrackType::Normal, LevelHelper::GetLevelIndex(), screen);
    // A step without a screen of its own opens nothing.
    if (!show || screen == ScreenType::None) {
        if (onComplete) onComplete();
        return;
    }
    ScreenManager::ShowScreen(
        screen, std::make_shared<SpecialOfferScreenParameters>(std::move(onComplete), "special_offer_popup"));
}

}  // namespace quorlin
