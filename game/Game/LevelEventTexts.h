#pragma once
#include <array>
#include <string>
#include <vector>

#include "game/Game/MoveRecord.h"

namespace quorlin {

// The compact metric texts of the level parameters. Analytics tables parse
// these by position, so every separator and number form is fixed.
class LevelEventTexts {
public:
    // The level controller's use counters: the end-game offer by accept
    // kind, the boosters, the quit tries.
    struct UseCounts {
        int rewardedMoveEGOUseCount = 0;
        int rewardedTimeEGOUseCount = 0;
        int swapBoosterUseCount = 0;
        int teleportBoosterUseCount = 0;
        int coinedMoveEGOUseCount = 0;
        int coinedTimeEGOUseCount = 0;
        int rewardedSkipMoveEGOUseCount = 0;
        int rewardedSkipTimeEGOUseCount = 0;
        int swapBoosterTimedUseCount = 0;
        int teleportBoosterTimedUseCount = 0;
        int quitTryCount = 0;
    };

    // What the extra-metrics text reports (see ExtraMetricsText for the order).
    struct ExtraMetrics {
        int moves = 0;  // the start's moves left, or the level file's move limit at the end
        int levelTime = 0;
        UseCounts counts;
        float multiplierAmount = 1;
        bool x2Active = false;
    };

    struct EndMetrics {
        int movesUsed = 0;
        int correctSeatCount = 0;
        int correctSeatMoves = 0;
        int wrongSeatMoves = 0;
        int emptyMoves = 0;
        int infeasibleMoves = 0;
        int moveCount = 0;
        float levelRemainingTime = -1;
    };

    // Moves start..end (1-based, inclusive) that exist, each as its movement,
    // its type number and ",", in Base64 of the UTF-8 text; "" without moves.
    static std::string MoveSequenceBase64(const std::vector<MoveEntry>& moves, int start, int end);
    // Fifteen values joined by ",": the moves, the level time, 0, the use
    // counters but the quit tries, the multiplier ("0.0") and 1 or 0 for x2;
    // then ",null", the quit tries and ",null" (no comma between the first
    // "null" and the count).
    static std::string ExtraMetricsText(const ExtraMetrics& m);
    // Eight values joined by ","; the remaining time to the nearest integer, halves to even.
    static std::string EndMetricsText(const EndMetrics& m);
    // Each element in decimal followed by ",", the last comma included.
    static std::string EgoStageText(const std::array<int, 10>& stages);
    // Number of moves of a type among the recorded ones.
    static int CountOf(const std::vector<MoveEntry>& moves, MoveType type);
};

}  // namespace quorlin
