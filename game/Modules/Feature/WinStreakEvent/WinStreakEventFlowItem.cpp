/*
 * Decides whether the event's intro interrupts the menu flow and opens the day or night version.
 * The flow asks through ShouldProcess, then Process checks again and either hands the completion
 * to the screen or calls it directly.
 */
#include "game/Modules/Feature/WinStreakEvent/WinStreakEventFlowItem.h"

#include "game/Modules/Feature/WinStreakEvent/WinStreakEventHelper.h"
#include "game/Modules/Feature/WinStreakEvent/WinStreakEventIntroScreen.h"
#include "game/Modules/UI/ScreenManager.h"
#include "game/Modules/Utility/Level/LevelHelper.h"

namespace quorlin {

// Passing false makes this a pure query: the first intro and the daily reminder are not used up by
// asking.
bool WinStreakEventFlowItem::ShouldProcess(bool) {
    std::string source;
    EventStage stage;
    return WinStreakEventHelper::ShouldShowIntroPopup(false, source, stage);
}

bool WinStreakEventFlowItem::InFTUETillLevel(int maxLevel, int& firstFTUElevel) {
    // Starts at the level after the current one. From level 20 with a maximum of 30 it finds 28,
    // provided the event is open by then.
    for (int l = LevelHelper::GetLevelIndex() + 1; l <= maxLevel; ++l)
        if (WinStreakEventHelper::IsInFTUELevel(l)) {
            firstFTUElevel = l;
            return true;
        }
    firstFTUElevel = -1;
    return false;
}

void WinStreakEventFlowItem::Process(Completion onComplete) {
    std::string source;
    EventStage stage;
    if (IsReadyToProcess(_isAfterWin) && WinStreakEventHelper::ShouldShowIntroPopup(true, source, stage)) {
        auto parameters = std::make_shared<WinStreakEventIntroScreenParameters>();
        parameters->source = source;
        // The screen now owns the completion, so this branch must return without calling it, or
        // the flow would advance while the intro is showing.
        parameters->onComplete = std::move(onComplete);
        // The accessor returns a reference, so this clears the night invitation and keeps it from
        // being offered again on the next pass.
        WinStreakEventHelper::ShoudShowWSE2PopUp() = false;
        ScreenManager::ShowScreen(stage == EventStage::Night ? ScreenType::WinStreakEventIntroScreenNight
                                                             : ScreenType::WinStreakEventIntroScreen,
                                  parameters, "", "win_streak_event_flow");
        return;
    }
    if (onComplete) onComplete();
}

}  // namespace quorlin
