#pragma once

namespace quorlin {

// How a bought product is granted: its catalogue rewards through the
// inventory, or by the custom processor registered for it.
enum class IAPDataItemProcessingType { InventoryReward = 0, Custom = 1 };

}  // namespace quorlin
