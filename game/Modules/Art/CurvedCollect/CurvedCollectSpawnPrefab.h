#pragma once
#include "game/Modules/Art/CurvedCollect/PrefabReference.h"

namespace quorlin {

// One entry of a weighted list of templates.
struct CurvedCollectSpawnPrefab {
    int Weight = 0;
    PrefabReference Prefab;
};

}  // namespace quorlin
