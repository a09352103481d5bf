#pragma once
#include <functional>

namespace quorlin {

class CollectibleBase;

// The collectibles waiting in the menu to fly, and the menu flow's wait for
// them.
class CollectibleHelper {
public:
    static void RegisterCollectible(CollectibleBase* collectible);
    // Removes it when registered; then, once the registry is empty, runs the
    // stored flow completion (once).
    static void UnregisterCollectible(CollectibleBase* collectible);
    // False when nothing is registered. Otherwise keeps the completion, starts
    // every registered collectible after its start delay, empties the
    // registry and answers true.
    static bool CollectibleExists(std::function<void()> onComplete);
};

}  // namespace quorlin
