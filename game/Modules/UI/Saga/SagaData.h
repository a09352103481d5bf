#pragma once
#include "game/Game/LevelType.h"

namespace quorlin {

// One entry of the saga path.
struct SagaData {
    int levelId = 0;
    int diff = 0;  // levelId minus the current level: < 0 passed, 0 current, > 0 coming
    LevelType levelType = LevelType::Normal;
};

}  // namespace quorlin
