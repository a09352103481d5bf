#include "game/Modules/Feature/DailyQuest/DailyQuestHelper.h"

namespace quorlin {

void DailyQuestHelper::AddDailyQuestProgression(DailyQuestId, int) {}

}  // namespace quorlin
