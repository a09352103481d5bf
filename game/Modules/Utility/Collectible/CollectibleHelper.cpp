/*
 * Holds the menu flow back until a started collectible reports in. CollectibleExists stores the
 * completion, schedules GoToTarget for the live entries and empties the list; the next
 * UnregisterCollectible, for instance from a destroyed collectible, finds the list empty and runs
 * the completion.
 */
#include "game/Modules/Utility/Collectible/CollectibleHelper.h"

#include <algorithm>
#include <vector>

#include "engine/Object.h"
#include "engine/Statics.h"
#include "engine/Tween.h"
#include "game/Modules/Utility/Collectible/CollectibleBase.h"

namespace quorlin {
namespace {
struct State {
    std::vector<engine::Tracked<CollectibleBase>> collectibles;
    std::function<void()> flowAction;
};
State& S() { return engine::StaticState<State>::Get(); }
}  // namespace

void CollectibleHelper::RegisterCollectible(CollectibleBase* collectible) {
    if (collectible) S().collectibles.emplace_back(collectible);
}

void CollectibleHelper::UnregisterCollectible(CollectibleBase* collectible) {
    // A collectible destroyed when no state exists must not create one through S().
    if (!engine::StaticState<State>::Exists()) return;
    State& s = S();
    std::erase_if(s.collectibles, [collectible](const auto& c) { return c.Refers(collectible); });
    if (s.collectibles.empty() && s.flowAction) {
        // Moved out and cleared before the call, so that a completion that starts a new wait can
        // store its own action without losing it.
        auto action = std::move(s.flowAction);
        s.flowAction = nullptr;
        action();
    }
}

bool CollectibleHelper::CollectibleExists(std::function<void()> onComplete) {
    State& s = S();
    if (s.collectibles.empty()) return false;
    s.flowAction = std::move(onComplete);
    for (const auto& tracked : s.collectibles) {
        CollectibleBase* c = tracked.Get();
        if (!c) continue;
        // Looked up again when the delay ends, as the collectible may be destroyed in between.
        engine::Tracked<CollectibleBase> keep(c);
        engine::Tweens::DelayedCall(
            c->_startDelay,
            [keep] {
                if (auto* alive = keep.Get()) alive->GoToTarget();
            },
            true);
    }
    // Emptied now, so that the first collectible to unregister runs the completion.
    s.collectibles = {};
    return true;
}

}  // namespace quorlin
