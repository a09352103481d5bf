/*
 * Reads the index straight from PlayerPrefs, without going through LevelHelper.
 */
#include "game/Modules/Utility/Splash/LevelIndexBeforeLevelHelper.h"

#include "engine/PlayerPrefs.h"

namespace quorlin {

int ReadLevelIndexBeforeLevelHelper() { return engine::PlayerPrefs::GetInt("MainLevelIndex", 1); }

}  // namespace quorlin
