/*
 * Turns the two buttons of the lost-level screen into one game event per opening. Prepare clears
 * the choice flag and decides whether the skip is offered; the first handler to run sets the flag,
 * which then blocks both.
 */
#include "game/Modules/UI/LevelEnd/FailScreen.h"

#include <optional>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "game/Modules/UI/ScreenButton.h"
#include "game/Modules/Utility/Config/ConfigSystem.h"
#include "game/Modules/Utility/GameEventHub/GameEventHubHelper.h"
#include "game/Modules/Utility/Level/LevelHelper.h"

namespace quorlin {

void FailScreen::PrepareOnce() {
    WireScreenButton(*this, "Popup/RetryButton", [this] { OnRetryClicked(); });
    WireScreenButton(*this, "Popup/SkipButton", [this] { OnSkipClicked(); });
}

void FailScreen::Prepare(const std::shared_ptr<BaseScreenParameters>& parameters) {
    BaseScreen::Prepare(parameters);
    // A choice left from an earlier opening would make both buttons dead in this one.
    _chosen = false;
    // With 3, attempts 1 to 3 offer only the retry; the fourth offers the skip.
    const bool skippable =
        ConfigSystem::GetInt(ConfigKey::NoEgoSkipStartAttempt) < LevelHelper::GetLevelAttemptNumber();
    if (engine::Transform* skip = GetTransform()->Find("Popup/SkipButton")) skip->GetGameObject()->SetActive(skippable);
}

void FailScreen::OnRetryClicked() {
    if (_chosen) return;
    // Set before the event, so a press that arrives while it is being handled is already ignored.
    _chosen = true;
    GameEventHubHelper::TriggerEvent(GameEventType::LevelRetry, nullptr, std::nullopt);
}

void FailScreen::OnSkipClicked() {
    if (_chosen) return;
    _chosen = true;
    // The skip wins the level; the level-complete screen opens over this one.
    HideScreen();
    GameEventHubHelper::TriggerEvent(GameEventType::LevelSkip, nullptr, std::nullopt);
}

}  // namespace quorlin
