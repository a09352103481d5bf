/*
 * Fills the success banner and the fail warning from the persisted run. Prepare reads the state as
 * it stands after the win, and the counters work back to the earlier numbers themselves, so the
 * win must be recorded first.
 */
#include "game/Modules/Feature/WinStreakEvent/WinStreakEventCompleteBanner.h"

#include "engine/RectTransform.h"
#include "game/League/UI/TournamentUiParts.h"
#include "game/Modules/Feature/WinStreakEvent/WinStreakEventCharacter.h"
#include "game/Modules/Feature/WinStreakEvent/WinStreakEventCounters.h"
#include "game/Modules/Feature/WinStreakEvent/WinStreakEventHelper.h"
#include "game/Modules/Monetization/InAppAdvertisementAdapter/AdManagerAdapter.h"

namespace quorlin {
namespace {
using namespace tournament_ui;
}

void WinStreakEventCompleteBanner::Prepare() {
    if (auto* rect = GetComponent<engine::RectTransform>()) {
        const engine::Vector2 at = rect->GetAnchoredPosition();
        // The offset is added to the current position, so a second Prepare on the same instance
        // would shift the banner again.
        rect->SetAnchoredPosition({at.x, at.y + AdManagerAdapter::GetBannerAdOffset()});
    }
    const bool stage = WinStreakEventHelper::ShouldShowStageBanner();
    Show(*this, "StageBanner", stage);
    Show(*this, "Pass", !stage);
    if (auto* participants = Find<WinStreakEventParticipantCount>(*this, "ParticipantCount")) {
        // Prepare must come before PlayAnimation: it stops an older roll and puts the old count in
        // the window.
        participants->Prepare(true);
        participants->PlayAnimation();
    }
    if (auto* stages = Find<WinStreakEventStageCount>(*this, "StageCount")) {
        stages->Prepare(true, false);
        stages->PlayAnimation(true);
    }
}

void FailWarningWinStreakEvent::Awake() {
    SetLabel(*this, "Stage", std::to_string(WinStreakEventHelper::GetPersistedData().WinCount));
    // An empty BotInfo is enough here, since Prepare reads the bot's ids only for riders that are
    // not the player.
    if (auto* character = Find<WinStreakEventCharacter>(*this, "Character")) character->Prepare(true, BotInfo{});
}

}  // namespace quorlin
