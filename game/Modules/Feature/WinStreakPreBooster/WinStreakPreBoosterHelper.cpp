#include "game/Modules/Feature/WinStreakPreBooster/WinStreakPreBoosterHelper.h"

#include "game/Modules/Utility/Config/ConfigKey.h"
#include "game/Modules/Utility/Config/ConfigSystem.h"

namespace quorlin {

bool WinStreakPreBoosterHelper::Enabled() { return false; }

int WinStreakPreBoosterHelper::OPEN_LEVEL() { return ConfigSystem::GetInt(ConfigKey::WinStreakPreBoosterOpenLevel); }

}  // namespace quorlin
