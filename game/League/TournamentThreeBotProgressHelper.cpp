/*
 * Works out what a bot gains from the player's daily progress and from elapsed time, both filtered
 * by the bot's DailyActivity. The level cycle counts active days with progress and takes amounts
 * in turn from a repeating list, its position kept in the caller's cycleIndex. The time part
 * starts from the whole span, takes out the inactive days and pays for the whole steps in what is
 * left.
 */
#include "game/League/TournamentThreeBotProgressHelper.h"

#include <algorithm>
#include <cmath>

#include "game/Modules/Utils/DateTimeUtils.h"

namespace quorlin {
namespace {
// A day outside the list reads as 0, so a list that is too short means no progress or an inactive
// day.
int ValueAt(const std::vector<int>& list, int day) {
    return day >= 0 && static_cast<size_t>(day) < list.size() ? list[static_cast<size_t>(day)] : 0;
}
}  // namespace

int TournamentThreeBotProgressHelper::GetProgressForLevelCycle(const Tournament3Bot& bot,
                                                               const LeaguePartialProgressData& segment, int spanStart,
                                                               int spanEnd, int startDay, int currentDay,
                                                               int& cycleIndex) {
    const auto& cycle = bot.LevelTypeProgressCycle;
    if (spanEnd - spanStart <= 0 || cycle.empty() || bot.DailyActivity.empty() || segment.dailyProgress.empty() ||
        bot.CompetitiveProgressRequiredLevelComplete == 0)
        return 0;
    int sum = 0;
    for (int d = startDay; d <= currentDay; ++d) {
        const int progress = ValueAt(segment.dailyProgress, d);
        if (progress == 0 || ValueAt(bot.DailyActivity, d) == 0) continue;
        // With 7 wins, a maximum of 5 and 2 required, 5 / 2 gives 2 steps; the remainder is not
        // carried to the next day.
        const int wins = std::min(progress, bot.CompetitiveProgressMaxLevel);
        const int steps = wins / bot.CompetitiveProgressRequiredLevelComplete;
        for (int i = 0; i < steps; ++i) sum += cycle[static_cast<size_t>(cycleIndex++) % cycle.size()];
    }
    return sum;
}

int TournamentThreeBotProgressHelper::GetProgressForTimeSpan(const Tournament3Bot& bot, int spanStart, int spanEnd,
                                                             int startDay, int currentDay, bool weekFinished) {
    constexpr int64_t day = DateTimeUtils::DAY_SECONDS;
    int64_t a = static_cast<int64_t>(spanEnd) - spanStart;
    for (int d = startDay; d <= currentDay; ++d) {
        const int i = d - startDay;
        if (ValueAt(bot.DailyActivity, d) == 1) continue;
        // An inactive first day loses just the part after spanStart, and an unfinished last day
        // the part up to spanEnd: a start at 18:00 takes off 6 hours.
        if (startDay == currentDay)
            a = 0;
        else if (i == 0)
            a -= day - ((spanStart % day) + day) % day;
        else if (d == currentDay && !weekFinished)
            a -= ((spanEnd % day) + day) % day;
        else
            a -= day;
    }
    const float stepSeconds = bot.ConstantProgressMinute * 60.0f;
    // Several segments in one week each apply the day rule over the whole
    // week and may come out negative: that part then gives nothing.
    if (a <= 0 || !(stepSeconds > 0)) return 0;
    return static_cast<int>(std::floor(static_cast<float>(a) / stepSeconds)) * bot.ConstantProgressTrophy;
}

}  // namespace quorlin
