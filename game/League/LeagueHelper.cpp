/*
 * Keeps the player's trophies in the persisted league record and derives the ranking, the rewards
 * and the analytics from it. A won level enters through OnLevelSuccessGather, which has
 * AddProgress update and save the record, then writes the amount back into the same parameters.
 * Sending the analytics ranks the board, and ranking first fills in bots the record lacks. Bot
 * draws start from the seed in the record, so they can be repeated. Methods here work on one
 * shared record by reference, and those that change it also save it, except FillBots, which leaves
 * saving to its caller.
 */
#include "game/League/LeagueHelper.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <random>

#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/Statics.h"
#include "game/Game/GameControllerBase.h"
#include "game/Game/GameControllerData.h"
#include "game/Game/GameEndType.h"
#include "game/Game/GameParameters.h"
#include "game/League/TournamentBotProgressHelper.h"
#include "game/League/TournamentDataHelper.h"
#include "game/League/TournamentHelper.h"
#include "game/Modules/Analytics/AnalyticsManager.h"
#include "game/Modules/Utility/GameEventHub/GameEventHubHelper.h"
#include "game/Modules/Utility/Level/LevelHelper.h"
#include "game/Modules/Utils/DateTimeUtils.h"
#include "game/Modules/Utils/NumberFormat.h"

namespace quorlin {
namespace {
// Shared by the static methods of LeagueHelper. The registration is stored here so that it
// outlives the call that makes it.
struct State {
    engine::Event<> OnNewLeagueStart;
    GameEventRegistration registration;
};
State& S() { return engine::StaticState<State>::Get(); }

// Generated names per league, a closed range.
constexpr int kGenericNames[6][2] = {{15, 30}, {10, 20}, {0, 10}, {0, 10}, {0, 5}, {0, 5}};

// A value outside the enum passes the switch and is reported like Tournament3.
// SendProgressAnalytics appends "_progress" to the result.
const char* AnalyticsName(TournamentType type) {
    switch (type) {
        case TournamentType::Tournament1: return "tournament_1";
        case TournamentType::Tournament2: return "tournament_2";
        case TournamentType::Tournament3: return "trophy_league";
    }
    return "trophy_league";
}

// One stream of draws from a tournament's seed; each kind of draw has its
// own stream so that one kind does not shift another.
class Draws {
public:
    // The multiplier is odd, so in 32-bit arithmetic different stream numbers give different
    // masks, and streams 1, 2 and 3 of one seed start the generator from different values.
    Draws(uint32_t seed, uint32_t stream) : _rng(seed ^ (stream * 0x9E3779B9u)) {}
    // [min, max], both ends included.
    int Range(int min, int max) {
        // A range of one value, or a reversed one, returns min without drawing, so it does not
        // advance the stream. Otherwise the remainder picks the offset: for 1000 to 9998 there are
        // 8999 values, and a raw draw of 9000 leaves 1 and gives 1001.
        if (max <= min) return min;
        return min + static_cast<int>(_rng() % static_cast<uint32_t>(max - min + 1));
    }
    // Steps of a millionth from 0 to 1, both ends included: a remainder of 500000 gives 0.5.
    float Value() { return static_cast<float>(_rng() % 1000001u) / 1000000.0f; }

private:
    std::mt19937 _rng;
};

std::vector<std::string> ReadNameFile(int leagueId) {
    // The second modulo keeps the file number within 0 to 11 for negative ids too: 25 gives 1, and
    // -1 gives (-1 + 12) % 12 = 11.
    const std::string path = "LeagueBotNames/league_" + std::to_string(((leagueId % 12) + 12) % 12);
    const auto text = engine::Resources::LoadText(path);
    if (!text) {
        engine::Log::Error("Bot name file missing: " + path);
        return {};
    }
    std::vector<std::string> names;
    size_t start = 0;
    // With text that ends in a newline, start reaches the size once and yields an empty last line,
    // which is dropped as blank. The step to end + 1 then passes the size and ends the loop, as it
    // does when the last line has no newline.
    while (start <= text->size()) {
        size_t end = text->find('\n', start);
        if (end == std::string::npos) end = text->size();
        std::string line = text->substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // A blank line is no name.
        if (line.find_first_not_of(" \t") != std::string::npos) names.push_back(line);
        start = end + 1;
    }
    return names;
}

// A missing parameter means 1 and is not logged. Text that does not start with a number, a value
// out of float range, and "inf" or "nan" are logged and also give 1, so the result is always
// finite.
float ParseMultiplier(const ParameterDictionary& parameters) {
    const ParamValue* v = parameters.TryGet("multiplier_amount");
    if (!v) return 1;
    const std::string text = v->ToString();
    float m = 1;
    const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), m);
    if (ec != std::errc() || !std::isfinite(m)) {
        engine::Log::Error("multiplier_amount is no number: \"" + text + "\"; 1 is used");
        return 1;
    }
    return m;
}
}  // namespace

void LeagueHelper::RegisterToGameEventHub() {
    S().registration = GameEventHubHelper::Register(GameEventType::LevelSuccess, &OnLevelSuccessGather, nullptr);
}

void LeagueHelper::OnLevelSuccessGather(ParameterDictionary& parameters) {
    // Without a running tournament, or for a skipped level, nothing is recorded and the progress
    // parameter is not written at all, rather than written as 0.
    if (!TournamentHelper::IsAnyTournamentActive()) return;
    if (const ParamValue* complete = parameters.TryGet(GameParameters::CompleteType);
        complete && complete->ToString() == GameEndType::Skip)
        return;
    const int progress = AddProgress(ParseMultiplier(parameters));
    parameters.Set(LeagueGameEventKeys::LeagueProgressAmount, progress);
}

int LeagueHelper::AddProgress(float multiplierAmount) {
    LeaguePersistedData& record = TournamentDataHelper::GetPersistedData();
    const int d = TournamentDataHelper::GetDifficulty(true);
    // The last segment is the open one, and back() is read right after this, so the default data
    // must hold at least one segment. A change of difficulty always opens a new segment, even for
    // a difficulty seen before: wins at 1, 2 and 1 after a segment of 1 leave segments 1, 2, 1.
    if (!record.PartialData || record.PartialData->empty())
        record.PartialData = TournamentDataHelper::GetDefaultPartialData();
    if (record.PartialData->back().Difficulty != d) {
        LeaguePartialProgressData segment;
        segment.Difficulty = d;
        segment.startSeconds = DateTimeUtils::GetSecondsSinceEpochUTC();
        record.PartialData->push_back(segment);
    }
    auto& daily = record.PartialData->back().dailyProgress;
    // Seven slots, one for each weekday, so that the index below fits. Only Tournament3 spreads
    // its wins over the days; the other types count them all in slot 0. The slots count wins, not
    // trophies.
    if (daily.size() < 7) daily.resize(7, 0);
    const size_t day = record.TournamentType == TournamentType::Tournament3
                           ? static_cast<size_t>(DateTimeUtils::GetDayOfWeekUTC())
                           : 0;
    daily[day] += 1;
    // Copied before the addition, because GetRankings(true) shows the player's place before this
    // win from it.
    record.PrevTotalProgress = record.TotalProgress;
    const int base =
        GameControllerData::GetActiveGameType() == GameType::SurvivorMode ? SURVIVOR_PROGRESS_AMOUNT : PROGRESS_AMOUNT;
    // The product in single precision: 10 x 1.1f is exactly 11 there.
    const float product = static_cast<float>(base) * multiplierAmount;
    // Rounded up, so a fraction counts as a whole trophy: a SurvivorMode win with multiplier 1.5
    // makes 5 x 1.5 = 7.5 and earns 8.
    const int progress = static_cast<int>(std::ceil(product));
    record.TotalProgress += progress;
    // The new total must be in the record before the analytics go out, since they send it and rank
    // the player by it.
    TournamentDataHelper::SavePersistedData();
    SendProgressAnalytics(progress, multiplierAmount);
    return progress;
}

std::vector<LeagueViewData> LeagueHelper::GetRankings(bool forPrevProgress) {
    std::vector<LeagueViewData> rows;
    const auto data = TournamentDataHelper::GetEventData();
    LeaguePersistedData& record = TournamentDataHelper::GetPersistedData();
    const size_t botCount = data ? data->BotInfo.size() : 0;
    // The loop below indexes all three lists by bot position, so each must reach botCount first.
    // Without event data botCount is 0 and the board holds the player alone.
    if (record.BotNames.size() < botCount || record.BotIcons.size() < botCount || record.BotFrames.size() < botCount) {
        FillBots(record, record.LeagueId, static_cast<int>(botCount));
        TournamentDataHelper::SavePersistedData();
    }
    rows.reserve(botCount + 2);
    for (size_t i = 0; i < botCount; ++i) {
        LeagueViewData row;
        row.Id = data->BotInfo[i]->Id;
        row.Name = record.BotNames[i];
        row.Icon = record.BotIcons[i];
        row.Frame = record.BotFrames[i];
        row.Progress = TournamentBotProgressHelper::GetProgressForBot(static_cast<int>(i), record);
        rows.push_back(std::move(row));
    }
    LeagueViewData user;
    user.Id = -1;
    user.Name = "User";
    user.Progress = record.TotalProgress;
    user.IsUser = true;
    rows.push_back(user);
    // The first row was pushed as a copy, so user can be changed and pushed again. Both rows carry
    // IsUser.
    if (forPrevProgress) {
        user.Progress = record.PrevTotalProgress;
        rows.push_back(user);
    }
    // Stable: bots of equal trophies keep their order, so a restart lists the same board.
    std::stable_sort(rows.begin(), rows.end(), [](const LeagueViewData& a, const LeagueViewData& b) {
        // A player with 40 trophies among bots with 50, 40 and 30 lands at index 1, ahead of the
        // bot with 40. Two player rows of equal trophies compare as equal, so the current one
        // stays first.
        if (a.Progress != b.Progress) return a.Progress > b.Progress;
        return a.IsUser && !b.IsUser;
    });
    return rows;
}

int LeagueHelper::GetUserIndex(const std::vector<LeagueViewData>& rankings) {
    for (size_t i = 0; i < rankings.size(); ++i)
        if (rankings[i].IsUser) return static_cast<int>(i);
    return 0;
}

// Takes some generated names, tops them up from the name file, then shuffles so that the two kinds
// mix. The order of the draws is part of the result: adding, removing or moving one changes the
// names a seed gives. The list can come back shorter than count, and FillBots pads it.
std::vector<std::string> LeagueHelper::GetFakeNames(int leagueId, quorlin::LeagueType leagueType, int count,
                                                    uint32_t seed) {
    const std::vector<std::string> fileNames = ReadNameFile(leagueId);
    Draws draw(seed, 1);
    // The table has six rows, so a type outside 0 to 5 uses the nearest one.
    const int league = std::clamp(static_cast<int>(leagueType), 0, 5);
    // The number of generated names wanted, capped by count in the loop. In row 0 it lies between
    // 15 and 30: for 20 bots, a draw of 25 makes every name generated, while a draw of 15 leaves
    // five to the file.
    const int g = draw.Range(kGenericNames[league][0], kGenericNames[league][1]);
    std::vector<std::string> chosen;
    const std::string player = ProfileHelper::GetPlayerName();
    // Generated names: a few tries past the wanted count, so that a rare
    // run of repeats cannot loop for ever.
    for (int tries = 0; static_cast<int>(chosen.size()) < std::min(g, count) && tries < 100 * (count + 1); ++tries) {
        // A name that equals the player's own or one already chosen is refused, and the try still
        // counts.
        std::string name = "Player" + std::to_string(draw.Range(1000, 9998));
        if (name != player && std::find(chosen.begin(), chosen.end(), name) == chosen.end()) chosen.push_back(name);
    }
    std::vector<std::string> pool;
    for (const auto& name : fileNames)
        if (std::find(chosen.begin(), chosen.end(), name) == chosen.end()) pool.push_back(name);
    // Draws without replacement: each pick is erased from the pool, and the rest keep their order,
    // so the following indices mean the same names on every run with this seed.
    while (static_cast<int>(chosen.size()) < count && chosen.size() < fileNames.size() && !pool.empty()) {
        const size_t i = static_cast<size_t>(draw.Range(0, static_cast<int>(pool.size()) - 1));
        chosen.push_back(pool[i]);
        pool.erase(pool.begin() + static_cast<std::ptrdiff_t>(i));
    }
    // Shuffles by sorting on a random key: keys 0.7, 0.2 and 0.5 for A, B and C give B, C, A. Keys
    // can coincide, and the stable sort then keeps the chosen order.
    std::vector<std::pair<float, std::string>> keyed;
    for (auto& name : chosen) keyed.emplace_back(draw.Value(), std::move(name));
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<std::string> out;
    for (auto& [key, name] : keyed) out.push_back(std::move(name));
    return out;
}

std::vector<int> LeagueHelper::GetRandomBotAvatarItems(AvatarElementType type, int count, uint32_t seed) {
    const ProfileData& data = type == AvatarElementType::Icon ? ProfileHelper::iconData() : ProfileHelper::frameData();
    const int elements = static_cast<int>(data.elements.size());
    // Icons and frames use separate streams, so a bot's frame does not follow from its icon. The
    // same index may be drawn for several bots.
    Draws draw(seed, type == AvatarElementType::Icon ? 2 : 3);
    std::vector<int> out;
    // With no elements the list is still count long, filled with 0, since FillBots reads it by bot
    // position.
    for (int i = 0; i < count; ++i) out.push_back(elements > 0 ? draw.Range(0, elements - 1) : 0);
    return out;
}

uint32_t LeagueHelper::NewSeed() { return static_cast<uint32_t>(engine::Random::Range(1, INT_MAX)); }

// Each short list is drawn again in full from the seed, and only the entries past the stored
// length are appended. A record that holds 3 of 5 icons keeps them and takes entries 3 and 4 of
// the new draw.
void LeagueHelper::FillBots(LeaguePersistedData& record, int nameFileLeagueId, int botCount) {
    if (botCount <= 0) return;
    const auto n = static_cast<size_t>(botCount);
    if (record.BotNames.size() < n) {
        auto names = GetFakeNames(nameFileLeagueId, record.LeagueType, botCount, record.Seed);
        // A name file shorter than the bots: the rest are numbered players.
        for (size_t i = names.size(); i < n; ++i) names.push_back("Player" + std::to_string(1000 + i));
        // The padding has brought names to at least n entries, so the index is in range. With 48
        // names for 50 bots, the last two are Player1048 and Player1049.
        for (size_t i = record.BotNames.size(); i < n; ++i) record.BotNames.push_back(names[i]);
    }
    if (record.BotIcons.size() < n) {
        const auto icons = GetRandomBotAvatarItems(AvatarElementType::Icon, botCount, record.Seed);
        for (size_t i = record.BotIcons.size(); i < n; ++i) record.BotIcons.push_back(icons[i]);
    }
    if (record.BotFrames.size() < n) {
        const auto frames = GetRandomBotAvatarItems(AvatarElementType::Frame, botCount, record.Seed);
        for (size_t i = record.BotFrames.size(); i < n; ++i) record.BotFrames.push_back(frames[i]);
    }
}

std::vector<RewardData> LeagueHelper::GetWeekReward(int boardOrder) {
    const auto data = TournamentDataHelper::GetEventData();
    int coins = 0;
    int boosters = 0;
    if (data)
        for (const auto& row : data->EndInfo)
            if (row.Rank == boardOrder) {
                coins = row.CoinRewardAmount;
                boosters = row.BoosterRewardAmount;
                break;
            }
    // Both rewards are returned in this order even when there is no event data or no row for the
    // place; their amounts are then 0.
    return {RewardData(InventoryItemType::Currency1, coins), RewardData(GetWeekBoosterRewardType(), boosters)};
}

InventoryItemType LeagueHelper::GetWeekBoosterRewardType() {
    // Odd league ids give Booster2 and even ones Booster1. Testing against 0 also covers negative
    // odd ids, whose remainder is -1.
    return TournamentDataHelper::GetPersistedData().LeagueId % 2 != 0 ? InventoryItemType::Booster2
                                                                      : InventoryItemType::Booster1;
}

void LeagueHelper::SendProgressAnalytics(int progressAmount, float multiplierAmount) {
    const LeaguePersistedData& record = TournamentDataHelper::GetPersistedData();
    // Ranking may itself fill the bot lists and save the record, so this call is not read-only.
    const auto rankings = GetRankings(false);
    ParameterDictionary p;
    p.Set("level_type",
          GameControllerBase::LevelTypeName(LevelHelper::GetLevelInfo(LevelHelper::GetLevelIndex()).level_type));
    p.Set("league_info", GetLeagueInfoForAnalytics());
    p.Set("league_score", std::to_string(record.TotalProgress));
    // The index counts from 0 and the reported rank from 1.
    p.Set("league_rank", std::to_string(GetUserIndex(rankings) + 1));
    p.Set("multiplier", FormatFixed(multiplierAmount, 1));
    p.Set("trophies_earned", progressAmount);
    AnalyticsManager::SendEvent(std::string(AnalyticsName(TournamentHelper::GetActiveTournamentType())) + "_progress",
                                std::move(p));
}

void LeagueHelper::SendTrophyLeague(bool isStart) {
    const LeaguePersistedData& record = TournamentDataHelper::GetPersistedData();
    const auto data = TournamentDataHelper::GetEventData();
    const auto rankings = GetRankings(false);
    const TournamentType active = TournamentHelper::GetActiveTournamentType();
    ParameterDictionary p;
    p.Set("type", isStart ? "start" : "end");
    // Differs from GetLeagueInfoForAnalytics only in the last field: here it is the end time
    // stored in the record, there the end-of-week timestamp from DateTimeUtils.
    p.Set("league_info", fmt::format("{0},{1},{2},{3},{4}", record.LeagueId, static_cast<int>(record.LeagueType),
                                     data ? data->EndInfo.size() : 0, record.JoinTimeSeconds, record.EndTimeSeconds));
    p.Set("league_score", std::to_string(record.TotalProgress));
    p.Set("league_rank", std::to_string(GetUserIndex(rankings) + 1));
    p.Set("is_tournament_success", TournamentHelper::GetPreviousTournamentType() == active ? 1 : 0);
    AnalyticsManager::SendEvent(AnalyticsName(active), std::move(p));
}

std::string LeagueHelper::GetLeagueInfoForAnalytics() {
    const LeaguePersistedData& record = TournamentDataHelper::GetPersistedData();
    const auto data = TournamentDataHelper::GetEventData();
    return fmt::format("{0},{1},{2},{3},{4}", record.LeagueId, static_cast<int>(record.LeagueType),
                       data ? data->EndInfo.size() : 0, record.JoinTimeSeconds, DateTimeUtils::GetEndOfWeekTimestamp());
}

quorlin::LeagueType LeagueHelper::GetLeagueType() { return TournamentDataHelper::GetPersistedData().LeagueType; }
void LeagueHelper::ForceSetLeagueType(quorlin::LeagueType type) {
    TournamentDataHelper::GetPersistedData().LeagueType = type;
    TournamentDataHelper::SavePersistedData();
}
quorlin::LeagueType LeagueHelper::GetPrevLeagueType() {
    return TournamentDataHelper::GetPersistedData().PrevLeagueType;
}
void LeagueHelper::ForceSetPrevLeagueType(quorlin::LeagueType type) {
    TournamentDataHelper::GetPersistedData().PrevLeagueType = type;
    TournamentDataHelper::SavePersistedData();
}
int LeagueHelper::GetLeagueTotalProgress() { return TournamentDataHelper::GetPersistedData().TotalProgress; }
// Replaces the total only. PrevTotalProgress and the daily counts stay, so GetRankings(true) still
// shows the earlier value in the second player row.
void LeagueHelper::ForceSetLeagueTotalProgress(int progress) {
    TournamentDataHelper::GetPersistedData().TotalProgress = progress;
    TournamentDataHelper::SavePersistedData();
}
// The difficulty of the open, last segment, or 0 when the record has no segments yet.
int LeagueHelper::LeagueDifficulty() {
    const auto& segments = TournamentDataHelper::GetPersistedData().PartialData;
    return segments && !segments->empty() ? segments->back().Difficulty : 0;
}

void LeagueHelper::PrintRankings(const std::vector<LeagueViewData>& rankings) {
    engine::Log::Info("--- ");
    engine::Log::Info("--- Join Time: " + std::to_string(TournamentDataHelper::GetPersistedData().JoinTimeSeconds));
    engine::Log::Info("--- Current Time: " + std::to_string(DateTimeUtils::GetSecondsSinceEpochUTC()));
    for (const auto& row : rankings)
        engine::Log::Info("--- " + fmt::format("Name: {0} Progress: {1} IsUser: {2}", row.Name, row.Progress,
                                               row.IsUser ? "True" : "False"));
}

void LeagueHelper::MigrateLeagueAvatarsIfNeeded() {
    if (TournamentDataHelper::GetPersistedData().BotIcons.empty()) TournamentDataHelper::SavePersistedData();
}

void LeagueHelper::MigrateSegmentation() {
    LeaguePersistedData& record = TournamentDataHelper::GetPersistedData();
    // The presence of PartialData, even as an empty list, marks the record as migrated, so a
    // second call changes nothing.
    if (record.PartialData) return;
    std::vector<int> old = record.DailyLevelProgress;
    // Brought to exactly seven days, padded with zeros or cut: {2, 1} becomes {2, 1, 0, 0, 0, 0,
    // 0}. This is a copy, so DailyLevelProgress itself stays as it was.
    old.resize(7, 0);
    auto segments = TournamentDataHelper::GetDefaultPartialData();
    segments.front().dailyProgress = old;
    record.PartialData = std::move(segments);
    TournamentDataHelper::SavePersistedData();
}

engine::Sink<> LeagueHelper::OnNewLeagueStart() { return S().OnNewLeagueStart; }
void LeagueHelper::RaiseNewLeagueStart() { S().OnNewLeagueStart.Invoke(); }
void LeagueHelper::TestSeam::RaiseNewLeagueStart() { S().OnNewLeagueStart.Invoke(); }

}  // namespace quorlin
