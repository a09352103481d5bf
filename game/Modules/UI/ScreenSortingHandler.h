#pragma once
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "game/Modules/UI/ScreenSortingFixer.h"

namespace quorlin {

// On a screen template: the parts inside the screen that need their drawing
// order fixed whenever the screen is sorted.
class ScreenSortingHandler : public engine::Component {
public:
    std::vector<engine::Tracked<ScreenSortingFixer>> SortingFixers;

    // Gathers every fixer inside the screen, the inactive ones too.
    void CollectSortingFixers();

protected:
    void Awake() override { CollectSortingFixers(); }
};

}  // namespace quorlin
