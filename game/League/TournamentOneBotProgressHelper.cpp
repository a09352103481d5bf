/*
 * Computes the parts of a bot's trophies from the player's wins, elapsed time and a table of
 * offsets. The functions keep no state; the caller carries cycleIndex from one segment to the
 * next.
 */
#include "game/League/TournamentOneBotProgressHelper.h"

#include <algorithm>
#include <cmath>

#include "game/League/TournamentDataHelper.h"

namespace quorlin {

int TournamentOneBotProgressHelper::GetProgressForLevelCycle(const TournamentBotData& bot,
                                                             const LeaguePartialProgressData& segment, int spanStart,
                                                             int spanEnd, int& cycleIndex) {
    const auto& cycle = bot.LevelTypeProgressCycle;
    if (spanEnd - spanStart <= 0 || cycle.empty() || segment.dailyProgress.empty() ||
        bot.CompetitiveProgressRequiredLevelComplete == 0)
        return 0;
    const int wins = std::min(segment.dailyProgress[0], bot.CompetitiveProgressMaxLevel);
    const int steps = wins / bot.CompetitiveProgressRequiredLevelComplete;
    int sum = 0;
    // With 7 wins, a maximum of 10, 2 wins per step and the cycle {3, 5}, three steps add 3 + 5 +
    // 3 = 11. The index moves from 0 to 3, so the next segment begins with 5.
    for (int i = 0; i < steps; ++i) sum += cycle[static_cast<size_t>(cycleIndex++) % cycle.size()];
    return sum;
}

int TournamentOneBotProgressHelper::GetProgressForTimeSpan(const TournamentBotData& bot, int spanStart, int spanEnd) {
    const float stepSeconds = bot.ConstantProgressMinute * 60.0f;
    // Written as a negation so that a NaN step also gives 0.
    if (!(stepSeconds > 0) || spanEnd <= spanStart) return 0;
    const float steps = static_cast<float>(spanEnd - spanStart) / stepSeconds;
    // Unfinished steps earn nothing: 300 seconds at 1.5 minutes per step is 3.33, so 3 steps are
    // paid.
    return static_cast<int>(std::floor(steps)) * bot.ConstantProgressTrophy;
}

int TournamentOneBotProgressHelper::GetLevelOffset(int botIndex, int winCount) {
    return GetLevelOffset(TournamentDataHelper::GetOffsetData(TournamentType::Tournament1), botIndex, winCount);
}

int TournamentOneBotProgressHelper::GetLevelOffset(const TournamentBotsOffsetData& data, int botIndex, int winCount) {
    // No offset table: no bot jumps ahead.
    if (data.TournamentOffsets.empty()) return 0;
    int limit = data.DefaultOffsetLimit;
    for (const auto& entry : data.TournamentOffsets)
        if (entry.PassedLevelCount == winCount) {
            limit = entry.OffsetLimit;
            break;
        }
    const auto& first = data.TournamentOffsets.front();
    // An entry's limit holds for exactly its win count, and other counts use the default. The
    // first entry sets the threshold, so it should have the lowest count. If it is 3, two wins
    // give no offset.
    return winCount != 0 && botIndex < limit && winCount >= first.PassedLevelCount ? data.Offset : 0;
}

}  // namespace quorlin
