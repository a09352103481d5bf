#pragma once
#include <string>

#include "game/Game/GameType.h"

namespace quorlin {

// The kind of game of the game scene, as the features read it.
class GameControllerData {
public:
    // Kept after the game scene closes; set by the level controller when it is created.
    static GameType ActiveGameType();
    static void SetActiveGameType(GameType gameType);
    // The active type while the game scene is the current scene, Normal elsewhere.
    static GameType GetActiveGameType();
    // Put in front of reward and advertising source names: "survivor_mode_"
    // when the last game was not Normal (whatever scene is current), else "".
    static std::string GetSourcePrefix();
};

}  // namespace quorlin
