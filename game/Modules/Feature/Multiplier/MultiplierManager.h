#pragma once
#include "engine/Event.h"
#include "game/Game/LevelType.h"

namespace quorlin {

// The reward multiplier of a level. The win-streak factor, the timed x2 item
// and the level-type factor join here with their features; until then every
// level is played at 1, the multiplier gauge is closed and no x2 time is
// ever granted.
class MultiplierManager {
public:
    static float GetTotalMultiplier();
    // The variant for levels of another type than Normal: 2 while landed x2
    // time is held, else 1; no win-streak factor is open.
    static float GetTotalMultiplierForChallenge();
    // Landed x2 time is held (the inventory's X2Multiplier without what is
    // still on its way to its target).
    static bool IsX2Active();
    // Whether the multiplier gauge shows; the level-complete screen asks
    // with true because the level index has already advanced there.
    static bool IsMultiplierGageOpen(bool isSuccessScreen);

    // The coin factor of a level's type; 1 while the level-type multiplier is off.
    static float GetLevelTypeMultiplier(LevelType levelType);
    // The current level's factor taken over without a flight (no win).
    static void UpdateDividerOnStart(float multiplier);
    // (multiplier) the gauge's divider changed.
    static engine::Sink<float> onDivide();
    // A new tournament starts: the x2 items counted for the league start
    // again; nothing is counted while the x2 feature is not in the game.
    static void ResetX2MultiplierCountForLeague();
    // (isAfterAnim, isGoingToPlayButton): x2 time was granted / its icon landed.
    static engine::Sink<bool, bool> onX2MultiplierActivated();
};

}  // namespace quorlin
