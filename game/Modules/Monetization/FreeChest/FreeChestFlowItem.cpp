/*
 * Runs the free chest introduction as one menu step, completing at once when the chest is not open
 * or its intro is already marked as shown.
 */
#include "game/Modules/Monetization/FreeChest/FreeChestFlowItem.h"

#include <memory>

#include "game/Modules/Monetization/FreeChest/FreeChestHelper.h"
#include "game/Modules/Monetization/Shop/ShopHelper.h"
#include "game/Modules/UI/OnCompleteScreenParameters.h"
#include "game/Modules/UI/ScreenManager.h"
#include "game/Modules/Utility/Persistence/PersistenceManager.h"

namespace quorlin {

void FreeChestFlowItem::Process(Completion onComplete) {
    if (!FreeChestHelper::IsOpen() || PersistenceManager::Get(ShopHelper::PersistedTypes::FreeChestIntroScreenShown)) {
        if (onComplete) onComplete();
        return;
    }
    // The completion moves into the screen's parameters, so on this path it is not called here.
    ScreenManager::ShowScreen(ScreenType::FreeChestIntroScreen,
                              std::make_shared<OnCompleteScreenParameters>(std::move(onComplete)));
}

}  // namespace quorlin
