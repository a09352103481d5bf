#include "game/Modules/Feature/SeasonalEvent/SeasonalEventHelper.h"

#include "game/Modules/Utils/DateTimeUtils.h"

namespace quorlin {

std::string SeasonalEventHelper::GetRemainingTimeString() { return DateTimeUtils::GetSecondsString(0); }
bool SeasonalEventHelper::IsEventCompleted() { return false; }

}  // namespace quorlin
