/*
 * Passes the level cycle and steady growth to the first tier's helper unchanged and adds a buff
 * computed from the clock alone. The buff stops growing once its time limit, counted in minutes
 * from spanStart, has passed.
 */
#include "game/League/TournamentTwoBotProgressHelper.h"

#include <algorithm>

#include "game/League/TournamentOneBotProgressHelper.h"

namespace quorlin {

// The Rookie bots share the Starter's level cycle and steady growth.
int TournamentTwoBotProgressHelper::GetProgressForLevelCycle(const TournamentBotData& bot,
                                                             const LeaguePartialProgressData& segment, int spanStart,
                                                             int spanEnd, int& cycleIndex) {
    return TournamentOneBotProgressHelper::GetProgressForLevelCycle(bot, segment, spanStart, spanEnd, cycleIndex);
}

int TournamentTwoBotProgressHelper::GetProgressForTimeSpan(const TournamentBotData& bot, int spanStart, int spanEnd) {
    return TournamentOneBotProgressHelper::GetProgressForTimeSpan(bot, spanStart, spanEnd);
}

int TournamentTwoBotProgressHelper::GetProgressForTimeSpanBuff(const Tournament2Bot& bot, int spanStart, int now) {
    if (!(bot.ProgressBuffInterval > 0)) return 0;
    // Widened to 64 bits so that a long limit added to spanStart does not overflow an int.
    const int64_t limitEnd = static_cast<int64_t>(spanStart) + static_cast<int64_t>(bot.ProgressBuffTimeLimit) * 60;
    const int64_t minutes = (std::min<int64_t>(now, limitEnd) - spanStart) / 60;
    if (minutes <= 0) return 0;
    // 7 minutes at 5 per 2-minute interval give 17.5, cut to 17 and then to 10.
    const float x = static_cast<float>(minutes) / bot.ProgressBuffInterval * static_cast<float>(bot.ProgressBuffAmount);
    const int whole = static_cast<int>(x);
    return whole / 10 * 10;
}

}  // namespace quorlin
