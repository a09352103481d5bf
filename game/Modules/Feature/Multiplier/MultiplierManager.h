#pragma once

namespace quorlin {

// The reward multiplier of a level. The win-streak factor, the timed x2 item
// and the level-type factor join here with their features; until then every
// level is played at 1 and the multiplier gauge is closed.
class MultiplierManager {
  public:
    static float GetTotalMultiplier();
    // Whether the multiplier gauge shows; the level-complete screen asks
    // with true because the level index has already advanced there.
    static bool IsMultiplierGageOpen(bool isSuccessScreen);
};

}  // namespace quorlin
