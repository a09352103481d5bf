/*
 * Links the claim button to a LevelSuccessFlowComplete event on the game-event hub; the click
 * handler does not hide the screen itself.
 */
#include "game/Modules/UI/LevelEnd/SuccessScreen.h"

#include <optional>

#include "game/Modules/UI/ScreenButton.h"
#include "game/Modules/Utility/GameEventHub/GameEventHubHelper.h"

namespace quorlin {

void SuccessScreen::PrepareOnce() {
    WireScreenButton(*this, "Popup/ClaimButton", [this] { OnClaimClicked(); });
}

void SuccessScreen::OnClaimClicked() {
    GameEventHubHelper::TriggerEvent(GameEventType::LevelSuccessFlowComplete, nullptr, std::nullopt);
}

}  // namespace quorlin
