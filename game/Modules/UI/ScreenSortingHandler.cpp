/*
 * Rebuilds the list of fixers below this object; one added after Awake needs another
 * CollectSortingFixers call.
 */
#include "game/Modules/UI/ScreenSortingHandler.h"

#include "engine/GameObject.h"

namespace quorlin {

void ScreenSortingHandler::CollectSortingFixers() {
    SortingFixers.clear();
    for (ScreenSortingFixer* fixer : GetGameObject()->GetComponentsInChildren<ScreenSortingFixer>(true))
        SortingFixers.emplace_back(fixer);
}

}  // namespace quorlin
