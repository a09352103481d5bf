#pragma once
#include <array>
#include <map>
#include <vector>

#include "game/Modules/Monetization/PreBooster/PreBoosterData.h"
#include "game/Modules/Monetization/PreBooster/PreBoosterType.h"
#include "game/Modules/Utility/Inventory/InventoryItemType.h"
#include "game/Modules/Utility/Persistence/PersistedItem.h"

namespace quorlin {

// The pre-boosters chosen before a level. The choice is not stored: it is
// the list kept among the next scene's parameters under
// "LevelStartPreBoosters", written at every tap on the pre-level screen and
// handed to the game scene by its Play.
class PreBoosterHelper {
public:
    struct PersistedTypes {
        // One per lesson of the pre-level screen, by its index 0 to 6.
        static const PersistedItem<bool>& PreBoosterScreenTutorialShowed(int index);
        static constexpr int TutorialCount = 7;
    };

    static const std::map<PreBoosterType, InventoryItemType>& PreBoosterToInventoryType();
    static InventoryItemType PreBoosterTypeToInventoryType(PreBoosterType type);
    // The configured level from which the pre-level screen offers anything.
    static int OpenLevel();

    static bool IsPreBoosterSelected(PreBoosterType type);
    // Adds or removes the type in the next scene's choice; a type is never listed twice.
    static void UpdateSelectionPreBooster(PreBoosterType type, bool isSelected);
    static void ResetSelectedPreBoosters();
    static std::vector<PreBoosterType> GetSelectedPreBoosters();
    // The choice the current scene was loaded with (empty when none).
    static std::vector<PreBoosterType> GetSelectedPreBoostersInGameScene();

    // The data of "PreBooster1" to "PreBooster3", loaded once; null for a
    // type whose resource is missing or unreadable (logged once).
    static const PreBoosterData* GetPreBoosterData(PreBoosterType type);
};

}  // namespace quorlin
