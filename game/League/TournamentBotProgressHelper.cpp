/*
 * Sums a bot's trophies over the segments of a league record. Each segment is cut to the time
 * between joining and the end of the tournament, its bot definition is looked up by tier and
 * difficulty, and the helper of that tier turns the span into trophies. Nothing is stored between
 * calls, so the total is rebuilt from the record and the clock each time.
 */
#include "game/League/TournamentBotProgressHelper.h"

#include <algorithm>

#include "game/League/TournamentDataHelper.h"
#include "game/League/TournamentHelper.h"
#include "game/League/TournamentOneBotProgressHelper.h"
#include "game/League/TournamentThreeBotProgressHelper.h"
#include "game/League/TournamentTwoBotProgressHelper.h"
#include "game/Modules/Utils/DateTimeUtils.h"

namespace quorlin {

int TournamentBotProgressHelper::GetProgressForBot(int botIndex, const LeaguePersistedData& record) {
    if (!record.PartialData || record.PartialData->empty() || botIndex < 0) return 0;
    const int join = record.JoinTimeSeconds;
    // Needs an active record as well, while the day chosen next for Tournament3 looks at the join
    // time alone.
    const bool weekFinished = record.isActive && TournamentHelper::IsWeekFinished(join);
    const int today = DateTimeUtils::GetDayOfWeekUTC();
    // Once the week is over, the weekday of the clock belongs to a later week, so Tournament3
    // stays at day 6 instead of starting again from a low day.
    const int currentDay = record.TournamentType == TournamentType::Tournament3
                               ? (TournamentHelper::IsWeekFinished(join) ? 6 : today)
                               : today;
    const int startDay = DateTimeUtils::GetDayOfWeekFromSeconds(join);
    const int now = DateTimeUtils::GetSecondsSinceEpochUTC();

    // The record is const, so a copy is sorted. The order matters because a segment ends where the
    // next one starts.
    std::vector<LeaguePartialProgressData> segments = *record.PartialData;
    std::stable_sort(segments.begin(), segments.end(),
                     [](const auto& a, const auto& b) { return a.startSeconds < b.startSeconds; });
    int cycleIndex = 0;
    int sum = 0;
    int wins = 0;
    for (size_t k = 0; k < segments.size(); ++k) {
        const LeaguePartialProgressData& s = segments[k];
        const auto data = TournamentDataHelper::GetEventData(record.TournamentType, s.Difficulty);
        // A segment without data, or whose data has too few bots, adds neither trophies nor wins.
        if (!data || static_cast<size_t>(botIndex) >= data->BotInfo.size()) continue;
        const TournamentBotData& bot = *data->BotInfo[static_cast<size_t>(botIndex)];
        // With join 1000, segment starts 500 and 2000, now 5000 and end 4000, the spans are 1000
        // to 2000 and 2000 to 4000.
        const int spanStart = std::max(s.startSeconds, join);
        const int spanEnd =
            k + 1 == segments.size() ? std::min(now, record.EndTimeSeconds) : segments[k + 1].startSeconds;
        // Counted before the span test, so a segment that ended before the join time still adds
        // its wins to the offset below.
        if (!s.dailyProgress.empty()) wins += s.dailyProgress[0];
        if (spanEnd < spanStart) continue;
        switch (record.TournamentType) {
            case TournamentType::Tournament1:
                sum += TournamentOneBotProgressHelper::GetProgressForLevelCycle(bot, s, spanStart, spanEnd, cycleIndex);
                sum += TournamentOneBotProgressHelper::GetProgressForTimeSpan(bot, spanStart, spanEnd);
                break;
            case TournamentType::Tournament2:
                sum += TournamentTwoBotProgressHelper::GetProgressForLevelCycle(bot, s, spanStart, spanEnd, cycleIndex);
                sum += TournamentTwoBotProgressHelper::GetProgressForTimeSpan(bot, spanStart, spanEnd);
                // The buff fields exist on Tournament2Bot alone. The class comes from the bot's
                // own entry in the data file, so another class may turn up in this tier and then
                // gets just the shared parts.
                if (const auto* rookie = dynamic_cast<const Tournament2Bot*>(&bot))
                    sum += TournamentTwoBotProgressHelper::GetProgressForTimeSpanBuff(*rookie, spanStart, now);
                break;
            case TournamentType::Tournament3:
                // DailyActivity belongs to Tournament3Bot, so a bot of another class adds nothing
                // in this tier.
                if (const auto* league = dynamic_cast<const Tournament3Bot*>(&bot)) {
                    sum += TournamentThreeBotProgressHelper::GetProgressForLevelCycle(*league, s, spanStart, spanEnd,
                                                                                      startDay, currentDay, cycleIndex);
                    sum += TournamentThreeBotProgressHelper::GetProgressForTimeSpan(*league, spanStart, spanEnd,
                                                                                    startDay, currentDay, weekFinished);
                }
                break;
        }
    }
    // The Starter offset is one jump per bot, for the wins of all segments.
    if (record.TournamentType == TournamentType::Tournament1)
        sum += TournamentOneBotProgressHelper::GetLevelOffset(botIndex, wins);
    return sum;
}

}  // namespace quorlin
