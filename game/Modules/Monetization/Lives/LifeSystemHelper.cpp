#include "game/Modules/Monetization/Lives/LifeSystemHelper.h"

#include "game/Modules/Utility/Config/ConfigSystem.h"
#include "game/Modules/Utility/Level/LevelHelper.h"

namespace quorlin {

bool LifeSystemHelper::IsLifeSystemActive() {
    return ConfigSystem::GetBool(ConfigKey::LifeEnabled) &&
           LevelHelper::GetLevelIndex() >= ConfigSystem::GetInt(ConfigKey::LifeOpenLevel);
}

bool LifeSystemHelper::DoesFailWarningExist() { return false; }

}  // namespace quorlin
