/*
 * Hands the step's completion to the menu bar's progress animation when that bar loaded after a
 * win.
 */
#include "game/Modules/Feature/WinStreakMultiplier/WinStreakMultiplierFlowItem.h"

#include "game/Modules/Feature/WinStreakMultiplier/WinStreakMultiplierBar.h"
#include "game/Modules/Feature/WinStreakMultiplier/WinStreakMultiplierManager.h"

namespace quorlin {

void WinStreakMultiplierFlowItem::Process(Completion onComplete) {
    WinStreakMultiplierBar* bar = WinStreakMultiplierBar::Current();
    // The bar's own flag is checked too, because Awake clears it when there is no streak to
    // animate.
    if (isAfterWin && bar && bar->IsAfterWin() && WinStreakMultiplierManager::IsOpen() &&
        WinStreakMultiplierManager::GetWinStreak() != 0) {
        bar->PlayProgressAnimation(onComplete);
        return;
    }
    onComplete();
}

}  // namespace quorlin
