#pragma once

namespace quorlin {

// The player's main level index, read where the level system keeps it
// ("MainLevelIndex", 1 for a new player). Stands in until the level system's
// own LevelHelper::GetLevelIndex is available to the start-up road.
int ReadLevelIndexBeforeLevelHelper();

}  // namespace quorlin
