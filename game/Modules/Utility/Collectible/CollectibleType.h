/*
 * Numbers the kinds of event collectible that CollectibleData pairs with an amount.
 */
#pragma once

namespace quorlin {

enum class CollectibleType {
    Trophy = 0,
    StarCollection = 1,
    SeasonalEvent = 2,
};

}  // namespace quorlin
