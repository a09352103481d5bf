/*
 * Handles a level-complete screen that was dropped before opening, by giving up the held-back
 * reward and ending the win's flow in its place.
 */
#include "game/League/LevelSuccess/LeagueLevelSuccessScreenParameters.h"

#include "engine/Log.h"
#include "game/Modules/Utility/GameEventHub/GameEventHubHelper.h"
#include "game/Modules/Utility/Inventory/InventoryHelper.h"
#include "game/Modules/Utility/SceneHandler/SceneHandler.h"

namespace quorlin {

void LeagueLevelSuccessScreenParameters::OnScreenDropped() {
    engine::Log::Error("The level-complete screen could not open; its coins are released at once");
    // Comes before the scene check, so the coins are released even when no event follows.
    InventoryHelper::ReduceDelayed(_rewardData.Type, _rewardData.Amount);
    // A scene switch already under way takes the player on by itself.
    if (!SceneHandler::IsSceneLoadInProgress())
        GameEventHubHelper::TriggerEvent(GameEventType::LevelSuccessFlowComplete, nullptr, std::nullopt, std::nullopt,
                                         true);
}

}  // namespace quorlin
