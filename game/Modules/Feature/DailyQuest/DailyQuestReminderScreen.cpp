/*
 * Shows one of today's quests as a row without a claim, together with the time left in the day.
 * Prepare finds the quest by the id in its parameters, fills the row through DailyQuestItem's Init
 * and registers the countdown with the timer. The registration is given up before a new one is
 * made, when the screen hides and when it is destroyed.
 */
#include "game/Modules/Feature/DailyQuest/DailyQuestReminderScreen.h"

#include <algorithm>

#include "engine/Log.h"
#include "engine/Text.h"
#include "game/Game/ChildComponent.h"
#include "game/Modules/Feature/DailyQuest/DailyQuestHelper.h"
#include "game/Modules/Feature/DailyQuest/DailyQuestItem.h"
#include "game/Modules/UI/ScreenButton.h"
#include "game/Modules/Utility/Timer/TimerHelper.h"
#include "game/Modules/Utils/DateTimeUtils.h"

namespace quorlin {

DailyQuestItem* DailyQuestReminderScreen::Item() const { return ChildComponent<DailyQuestItem>(*this, "Panel/Item"); }

void DailyQuestReminderScreen::PrepareOnce() {
    WireScreenButton(*this, "Panel/ExitButton",
                     engine::WeakCall(this, [](DailyQuestReminderScreen& self) { self.HideScreen(); }));
    WireScreenButton(*this, "FullScreenExit",
                     engine::WeakCall(this, [](DailyQuestReminderScreen& self) { self.HideScreen(); }));
}

void DailyQuestReminderScreen::Prepare(const std::shared_ptr<BaseScreenParameters>& parameters) {
    BaseScreen::Prepare(parameters);
    // Null both for missing parameters and for parameters of another type; either case then ends
    // like a quest that is not in today's list.
    const auto* own = dynamic_cast<const DailyQuestReminderScreenParameters*>(parameters.get());
    const auto& quests = DailyQuestHelper::GetCurrentDayData().quests;
    const auto quest = own ? std::find_if(quests.begin(), quests.end(),
                                          [own](const DailyQuestItemData& q) { return q.questId == own->id; })
                           : quests.end();
    if (quest == quests.end()) {
        // Nothing to remind of (the day changed under the tracker): no empty popup.
        engine::Log::Error("DailyQuestReminderScreen: no quest of today to show");
        BaseScreen::HideScreen();
        return;
    }
    // The row gets no owning screen, so ClaimItem would return at once even if its button were
    // pressed.
    if (DailyQuestItem* row = Item()) row->Init(*quest, false);
    TimerHelper::UnregisterFromTimer(_countdown);
    // Called once directly, so the label is right from the start and does not show old text until
    // the timer's first call.
    UpdateCountdown();
    _countdown = TimerHelper::RegisterToTimer(engine::WeakCall(this, &DailyQuestReminderScreen::UpdateCountdown));
}

void DailyQuestReminderScreen::UpdateCountdown() {
    if (engine::Text* text = ChildComponent<engine::Text>(*this, "Panel/TimeLeft/Text"))
        text->SetText(DateTimeUtils::GetUntilEndOfDayString());
}

void DailyQuestReminderScreen::HideScreen(const std::string& source) {
    TimerHelper::UnregisterFromTimer(_countdown);
    BaseScreen::HideScreen(source);
}

void DailyQuestReminderScreen::OnDestroy() { TimerHelper::UnregisterFromTimer(_countdown); }

}  // namespace quorlin
