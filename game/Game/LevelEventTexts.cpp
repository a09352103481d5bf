/*
 * Turns level facts into the short texts that the level events carry. The functions hold no state
 * and do not call one another; LevelEventParameters combines their results. Values are told apart
 * only by position, so the order of the format arguments is part of the format.
 */
#include "game/Game/LevelEventTexts.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "game/Modules/Utils/Base64.h"
#include "game/Modules/Utils/NumberFormat.h"

namespace quorlin {

std::string LevelEventTexts::MoveSequenceBase64(const std::vector<MoveEntry>& moves, int start, int end) {
    std::string text;
    // Both ends are clamped to the moves that exist: with 13 moves, 11 to 20 gives moves 11, 12
    // and 13, and 21 to 30 gives an empty text.
    for (int n = std::max(start, 1); n <= end && n <= static_cast<int>(moves.size()); ++n) {
        const MoveEntry& move = moves[static_cast<size_t>(n - 1)];
        text += move.movement;
        text += std::to_string(static_cast<int>(move.moveType));
        text += ',';
    }
    return Base64::Encode(text);
}

std::string LevelEventTexts::ExtraMetricsText(const ExtraMetrics& m) {
    const UseCounts& c = m.counts;
    // The third value is a fixed 0. The quit tries follow "null" directly: a count of 2 ends the
    // text with ",null2,null".
    return fmt::format("{},{},0,{},{},{},{},{},{},{},{},{},{},{},{},null{},null", m.moves, m.levelTime,
                       c.rewardedMoveEGOUseCount, c.rewardedTimeEGOUseCount, c.swapBoosterUseCount,
                       c.teleportBoosterUseCount, c.coinedMoveEGOUseCount, c.coinedTimeEGOUseCount,
                       c.rewardedSkipMoveEGOUseCount, c.rewardedSkipTimeEGOUseCount, c.swapBoosterTimedUseCount,
                       c.teleportBoosterTimedUseCount, FormatFixed(m.multiplierAmount, 1), m.x2Active ? "1" : "0",
                       c.quitTryCount);
}

std::string LevelEventTexts::EndMetricsText(const EndMetrics& m) {
    // Halves go to the even neighbour: lrint under the default rounding mode.
    const long remaining = std::lrint(static_cast<double>(m.levelRemainingTime));
    // A remaining time of 2.5 is written as 2, 3.5 as 4, and the -1 of an untimed level stays -1.
    return fmt::format("{},{},{},{},{},{},{},{}", m.movesUsed, m.correctSeatCount, m.correctSeatMoves, m.wrongSeatMoves,
                       m.emptyMoves, m.infeasibleMoves, m.moveCount, remaining);
}

std::string LevelEventTexts::EgoStageText(const std::array<int, 10>& stages) {
    std::string text;
    for (int stage : stages) text += std::to_string(stage) + ",";
    return text;
}

int LevelEventTexts::CountOf(const std::vector<MoveEntry>& moves, MoveType type) {
    return static_cast<int>(
        std::count_if(moves.begin(), moves.end(), [type](const MoveEntry& m) { return m.moveType == type; }));
}

}  // namespace quorlin
