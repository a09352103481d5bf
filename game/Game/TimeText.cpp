/*
 * Writes the level's remaining time into the text component beside it whenever the time event is
 * posted. It listens from Awake to OnDestroy.
 */
#include "game/Game/TimeText.h"

#include <algorithm>
#include <cmath>

#include "engine/Text.h"
#include "game/Game/EventManager.h"
#include "game/Game/EventName.h"
#include "game/Game/GameManager.h"
#include "game/Modules/Utils/DateTimeUtils.h"

namespace quorlin {

void TimeText::Awake() { EventManager::AddListener(EventName::TimeUpdated, this, &TimeText::OnTimeUpdated); }

void TimeText::OnDestroy() { EventManager::RemoveListener(EventName::TimeUpdated, this, &TimeText::OnTimeUpdated); }

// Rounds down: 29.9 seconds left shows 29, and -0.2 becomes -1, then 0. Without a game manager the
// old text stays.
void TimeText::OnTimeUpdated() {
    GameManager* gm = GameManager::instance();
    if (!gm) return;
    // The whole seconds left; the failure comes below zero, so 0 shows "00:00".
    const int seconds = std::max(0, static_cast<int>(std::floor(gm->LevelRemainingTime())));
    if (auto* text = GetComponent<engine::Text>()) text->SetText(DateTimeUtils::GetSecondsStringWithColons(seconds));
}

}  // namespace quorlin
