#pragma once
#include <memory>
#include <string>

#include "engine/Event.h"
#include "game/Modules/Feature/DailyQuest/DailyQuestId.h"
#include "game/Modules/UI/BaseScreen.h"
#include "game/Modules/UI/BaseScreenParameters.h"

namespace quorlin {

class DailyQuestItem;

class DailyQuestReminderScreenParameters : public BaseScreenParameters {
public:
    DailyQuestId id = DailyQuestId::LevelWin;
};

// The reminder a tracker opens: the quest's row as the quest screen shows it
// (for display: it is offered only while the quest is unfinished) and the
// time left in the UTC day. Its parts by path: Panel/Item (DailyQuestItem),
// Panel/TimeLeft/Text, Panel/ExitButton and FullScreenExit (NuboButtons).
//   {"type": "DailyQuestReminderScreen"}
class DailyQuestReminderScreen : public BaseScreen {
public:
    void Prepare(const std::shared_ptr<BaseScreenParameters>& parameters) override;
    using BaseScreen::HideScreen;
    void HideScreen(const std::string& source) override;

    DailyQuestItem* Item() const;

protected:
    void OnDestroy() override;

private:
    void PrepareOnce() override;
    void UpdateCountdown();

    engine::Event<>::Handle _countdown;
};

}  // namespace quorlin
