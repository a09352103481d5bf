#pragma once
#include <optional>

#include "game/Modules/UI/SagaChest/SagaChestItemData.h"

namespace quorlin {

// Which levels of the saga carry a chest and what it holds: the built-in
// table "SagaChest{N}" (N the configuration value SagaChestJson), loaded on
// first use and again when N changes. Levels past the table repeat its loop.
class SagaChestHelper {
public:
    // The chest of `level`; none while chests are off or the player is below
    // their open level (for every level, also later ones on the path).
    static std::optional<SagaChestItemData> GetDataForLevel(int level);
    static bool IsEnabled();
    static int OpenLevel();
};

}  // namespace quorlin
