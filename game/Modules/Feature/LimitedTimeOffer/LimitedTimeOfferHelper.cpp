#include "game/Modules/Feature/LimitedTimeOffer/LimitedTimeOfferHelper.h"

#include "game/Modules/Utils/DateTimeUtils.h"

namespace quorlin {

std::string LimitedTimeOfferHelper::GetRemainingTimeString() { return DateTimeUtils::GetSecondsString(0); }

bool LimitedTimeOfferHelper::IsActive() { return false; }

}  // namespace quorlin
