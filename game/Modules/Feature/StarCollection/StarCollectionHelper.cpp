#include "game/Modules/Feature/StarCollection/StarCollectionHelper.h"

#include "engine/Log.h"

namespace quorlin {

bool StarCollectionHelper::IsBarActive() { return false; }

StarCollectionHelper::PersistedData StarCollectionHelper::GetPersistedData() { return {}; }

int StarCollectionHelper::AddProgress(float, int, bool) {
    engine::Log::Error("StarCollectionHelper: no star-collection event runs; no progress added");
    return 0;
}

}  // namespace quorlin
