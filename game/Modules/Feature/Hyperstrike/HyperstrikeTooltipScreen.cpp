/*
 * Writes the target streak into the tooltip's text and lets the full-screen button hide it; a
 * target of 5 reads "Beat 5 levels" on the first line and "in total" on the second.
 */
#include "game/Modules/Feature/Hyperstrike/HyperstrikeTooltipScreen.h"

#include <fmt/format.h>

#include "engine/Object.h"
#include "game/League/UI/TournamentUiParts.h"
#include "game/Modules/Feature/Hyperstrike/HyperstrikeHelper.h"
#include "game/Modules/UI/NuboButton.h"

namespace quorlin {

void HyperstrikeTooltipScreen::PrepareOnce() {
    using namespace tournament_ui;
    SetLabel(*this, "LevelCountText", fmt::format(fmt::runtime(LevelCountText), HyperstrikeHelper::TargetStreak()));
    BindButton<NuboButton>(*this, "FullscreenButton",
                           engine::WeakCall(this, [](HyperstrikeTooltipScreen& s) { s.HideScreen(); }));
}

}  // namespace quorlin
