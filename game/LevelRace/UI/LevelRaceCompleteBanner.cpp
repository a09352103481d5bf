/*
 * Raises the banner by the advertisement offset and then fills its rows from the current rankings;
 * without a RectTransform the move is skipped and the rows are still filled.
 */
#include "game/LevelRace/UI/LevelRaceCompleteBanner.h"

#include "engine/RectTransform.h"
#include "game/LevelRace/UI/LevelRaceLeaderboardItem.h"
#include "game/Modules/Monetization/InAppAdvertisementAdapter/AdManagerAdapter.h"

namespace quorlin {

void LevelRaceCompleteBanner::Prepare() {
    if (auto* rect = GetComponent<engine::RectTransform>()) {
        const engine::Vector2 at = rect->GetAnchoredPosition();
        rect->SetAnchoredPosition({at.x, at.y + AdManagerAdapter::GetBannerAdOffset()});
    }
    FillLevelRaceRows(*this, "Items", false);
}

}  // namespace quorlin
