#pragma once
#include "game/Modules/Utility/Persistence/PersistedItem.h"

namespace quorlin {

// The options the game adds to the debug console, on one shared instance.
// Each getter and setter is an option; AddToConsole lists them (and those of
// the time and inventory modules) in their categories.
class SROptions {
public:
    struct PersistedTypes {
        static inline const PersistedItem<bool> SRForceLeagueIDsToShow{"SRForceLeagueIDsToShow", false};
        static inline const PersistedItem<bool> FPSEnabled{"FPSEnabled", false};
    };

    static SROptions& Current();
    void AddToConsole();

    // "Tournament": leaderboards show each bot's number instead of its name.
    bool ForceBotIDsToShown() const;
    void ForceBotIDsToShown(bool value);
    // "Level System"
    int LevelIndex() const;
    void LevelIndex(int value);
    int LevelFolder() const;
    void LevelFolder(int value);
    // "Test"
    int Level() const;
    void Level(int value);
    void LoadMenu();
    void LoadLevelAfterWin();
    void LoadGame();
    void Win();
    void FailMoves();
    // "Performance"
    bool FPSCounterEnabled() const;
    void FPSCounterEnabled(bool value);
    // "IAP": buys the product of this IAPItemType number through the store,
    // as a shop would (source "debug"); reads the last one asked for, -1 at first.
    int Purchase() const;
    void Purchase(int value);

private:
    int _lastPurchase = -1;
};

}  // namespace quorlin
