/*
 * Shows the chest screen for the level just won, or passes the menu flow straight on when there is
 * no win or no chest. The completion goes either way: it is called here at once, or moved into the
 * screen's parameters for the screen to call when it is done.
 */
#include "game/Modules/UI/SagaChest/SagaChestFlowItem.h"

#include <memory>

#include "game/Modules/UI/Saga/SagaController.h"
#include "game/Modules/UI/SagaChest/SagaChest2.h"
#include "game/Modules/UI/SagaChest/SagaChestHelper.h"
#include "game/Modules/UI/SagaChest/SagaChestScreenParameters.h"
#include "game/Modules/UI/ScreenManager.h"
#include "game/Modules/Utility/Level/LevelHelper.h"

namespace quorlin {

// With a current index of 11, the chest looked up is that of level 10.
void SagaChestFlowItem::Process(Completion onComplete) {
    // The level just won is the one below the current index.
    const auto chest = isAfterWin ? SagaChestHelper::GetDataForLevel(LevelHelper::GetLevelIndex() - 1) : std::nullopt;
    if (!chest) {
        if (onComplete) onComplete();
        return;
    }
    auto parameters = std::make_shared<SagaChestScreenParameters>();
    parameters->onComplete = std::move(onComplete);
    parameters->freeRewards = chest->free_rewards;
    parameters->adRewards = chest->ad_rewards;
    if (SagaController* saga = SagaController::Instance()) parameters->SagaChest = saga->GetSagaChest();
    ScreenManager::ShowScreen(ScreenType::SagaChestScreen, parameters, "", "saga_chest");
}

}  // namespace quorlin
