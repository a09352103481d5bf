#include "game/Modules/Feature/WinStreakEvent/WinStreakEventHelper.h"

namespace quorlin {

bool WinStreakEventHelper::IsParticipated() { return false; }

}  // namespace quorlin
