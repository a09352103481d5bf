/*
 * Keeps one status per tier in a cached record and moves the player along the tiers as tournaments
 * end. EndTournamentIfNeeded turns an expired Active tier into Won or Failed.
 * TryStartNewTournament then reads the old board, lets TryUpdateActiveTournament choose the tier
 * and writes a fresh league record. Tier changes are made in memory first and last beyond the
 * session once UpdatePersistedData stores them. The league record, with its end time and bots, is
 * held by TournamentDataHelper and saved separately.
 */
#include "game/League/TournamentHelper.h"

#include <algorithm>
#include <optional>

#include "engine/Log.h"
#include "engine/Statics.h"
#include "game/League/LeagueHelper.h"
#include "game/League/TournamentDataHelper.h"
#include "game/Modules/Analytics/AnalyticsManager.h"
#include "game/Modules/Feature/Multiplier/MultiplierManager.h"
#include "game/Modules/Utility/Config/ConfigSystem.h"
#include "game/Modules/Utility/Level/LevelHelper.h"
#include "game/Modules/Utility/MenuFlow/DynamicFlowSystem.h"
#include "game/Modules/Utility/Persistence/PersistenceManager.h"
#include "game/Modules/Utils/DateTimeUtils.h"
#include "sdk/Attribution/AttributionSdk.h"

namespace quorlin {
namespace {
struct State {
    std::optional<quorlin::TournamentPersistedData> record;
    engine::Event<> onNewLeagueStart;
    engine::Event<> onBreakStart;
};
State& S() { return engine::StaticState<State>::Get(); }

// Tournament lengths in seconds, indexed by tier: one hour, one day and seven days.
constexpr int kDurations[TournamentTypeCount] = {3600, 86400, 604800};

bool IsHeldBack() {
    return DynamicFlowSystem::GetStatus(DynamicFlowEvent::Tournament) == EventFlowHoldStatus::BeingHold;
}

// Changes the cached record without storing it, so callers follow up with UpdatePersistedData. A
// type outside the tiers is ignored, which keeps the array index in range.
void SetStatus(TournamentType type, TournamentStatus status) {
    const int i = static_cast<int>(type);
    if (i >= 0 && i < TournamentTypeCount) TournamentHelper::TournamentPersistedData().TournamentStatuses[i] = status;
}

// The end-table row at the player's index promotes.
bool PromotesAt(int index) {
    const auto data = TournamentDataHelper::GetEventData();
    if (!data || data->EndInfo.empty()) return false;
    // An index past the table uses its last row: with 10 rows, index 25 reads row 9. The empty
    // check above keeps size() - 1 from wrapping around.
    const size_t row = std::min(static_cast<size_t>(std::max(index, 0)), data->EndInfo.size() - 1);
    return data->EndInfo[row].ChangeStatus > 0;
}

int ChangeStatusAt(int index) {
    const auto data = TournamentDataHelper::GetEventData();
    if (!data || data->EndInfo.empty()) return 0;
    const size_t row = std::min(static_cast<size_t>(std::max(index, 0)), data->EndInfo.size() - 1);
    return data->EndInfo[row].ChangeStatus;
}
}  // namespace

int TournamentHelper::OpenLevel() { return ConfigSystem::GetInt(ConfigKey::TournamentOpenLevel); }

// Hands out a reference into the cache, so edits by callers are seen by every later reader.
// ReloadPersistedData destroys that object, so a reference must not be kept across it.
quorlin::TournamentPersistedData& TournamentHelper::TournamentPersistedData() {
    State& s = S();
    if (!s.record) {
        const std::string text = PersistenceManager::Get(PersistedTypes::TournamentData);
        std::string error;
        if (text.empty()) {
            s.record.emplace();
        } else if (auto parsed = quorlin::TournamentPersistedData::FromJson(text, &error)) {
            s.record = *parsed;
        } else {
            // Starting over keeps the game playable; the old text stays
            // stored until the ladder next saves.
            engine::Log::Error("Stored tournament record is unreadable (" + error + "); a new one is used");
            s.record.emplace();
        }
    }
    return *s.record;
}

void TournamentHelper::UpdatePersistedData() {
    PersistenceManager::Set(PersistedTypes::TournamentData, TournamentPersistedData().ToJson());
}

void TournamentHelper::ReloadPersistedData() { S().record.reset(); }

bool TournamentHelper::IsTournamentEnabled(TournamentType type) {
    switch (type) {
        case TournamentType::Tournament1: return ConfigSystem::GetBool(ConfigKey::Tournament1Enabled);
        case TournamentType::Tournament2: return ConfigSystem::GetBool(ConfigKey::Tournament2Enabled);
        case TournamentType::Tournament3: return true;
    }
    // Reached by a value outside the three tiers, which counts as disabled.
    return false;
}

bool TournamentHelper::IsAllTournamentsEnabled() {
    for (int i = 0; i < TournamentTypeCount; ++i)
        if (!IsTournamentEnabled(static_cast<TournamentType>(i))) return false;
    return true;
}

TournamentType TournamentHelper::GetFirstEnabledTournamentType() {
    for (int i = 0; i < TournamentTypeCount; ++i)
        if (IsTournamentEnabled(static_cast<TournamentType>(i))) return static_cast<TournamentType>(i);
    return TournamentType::Tournament1;
}

TournamentType TournamentHelper::GetActiveTournamentType() {
    const auto& record = TournamentPersistedData();
    // Finished tiers keep a status other than Inactive, so the search runs from the top. With
    // Completed, Active, Inactive it passes the third tier and returns Tournament2, not the
    // completed Tournament1.
    for (int i = TournamentTypeCount - 1; i >= 0; --i)
        if (record.TournamentStatuses[static_cast<size_t>(i)] != TournamentStatus::Inactive)
            return static_cast<TournamentType>(i);
    return GetFirstEnabledTournamentType();
}

TournamentStatus TournamentHelper::GetActiveTournamentStatus() {
    return TournamentPersistedData().StatusOf(GetActiveTournamentType());
}

bool TournamentHelper::IsTournamentActive() {
    // Completed counts here too, unlike in IsAnyTournamentActive, and a hold by the menu flow
    // makes no difference.
    for (TournamentStatus status : TournamentPersistedData().TournamentStatuses)
        if (status != TournamentStatus::Inactive) return true;
    return false;
}

bool TournamentHelper::IsAnyTournamentActive() {
    if (IsHeldBack()) return false;
    for (TournamentStatus status : TournamentPersistedData().TournamentStatuses)
        if (status == TournamentStatus::Active || status == TournamentStatus::Failed || status == TournamentStatus::Won)
            return true;
    return false;
}

std::optional<TournamentType> TournamentHelper::GetPreviousTournamentType() {
    return TournamentPersistedData().PreviousTournament;
}

bool TournamentHelper::IsCurrentTournamentActive() {
    if (IsHeldBack()) return false;
    return GetActiveTournamentStatus() == TournamentStatus::Active;
}

// Ignores the menu flow's hold, so TournamentFlowItem still finds a finished tournament while
// IsAnyTournamentActive reports none.
bool TournamentHelper::IsCurrentTournamentEnded() {
    const TournamentStatus status = GetActiveTournamentStatus();
    return status == TournamentStatus::Won || status == TournamentStatus::Failed;
}

bool TournamentHelper::IsReadyToMultiply() { return LevelHelper::GetLevelIndex() >= OpenLevel() && !IsHeldBack(); }

bool TournamentHelper::CanParticipate() { return LevelHelper::GetLevelIndex() > 4; }

std::string TournamentHelper::GetActiveTournamentRemainingTimeString() {
    return DateTimeUtils::GetSecondsString(TournamentDataHelper::GetPersistedData().EndTimeSeconds -
                                           DateTimeUtils::GetSecondsSinceEpochUTC());
}

int TournamentHelper::GetNormalizedLeagueIndex() {
    switch (GetActiveTournamentType()) {
        case TournamentType::Tournament1: return 0;
        case TournamentType::Tournament2: return 1;
        default: return 2 + static_cast<int>(TournamentDataHelper::GetPersistedData().LeagueType);
    }
}

std::string TournamentHelper::GetTournamentName(TournamentType type) {
    switch (type) {
        case TournamentType::Tournament1: return "Starter Tournament";
        case TournamentType::Tournament2: return "Rookie Tournament";
        case TournamentType::Tournament3: return "Trophy League";
    }
    return "Tournament";
}

bool TournamentHelper::IsWeekFinished(int joinTimeSeconds) {
    return DateTimeUtils::GetWeekSinceEpoch(joinTimeSeconds) <
           DateTimeUtils::GetWeekSinceEpoch(DateTimeUtils::GetSecondsSinceEpochUTC());
}

// Once the week of joining is over, the Trophy League stays at day 6 instead of following the days
// of the new week. The shorter tiers use today's weekday.
int TournamentHelper::GetProgressCalculationStartDayIndex() {
    const LeaguePersistedData& record = TournamentDataHelper::GetPersistedData();
    switch (record.TournamentType) {
        case TournamentType::Tournament1:
        case TournamentType::Tournament2: return DateTimeUtils::GetDayOfWeekUTC();
        case TournamentType::Tournament3:
            return IsWeekFinished(record.JoinTimeSeconds) ? 6 : DateTimeUtils::GetDayOfWeekUTC();
    }
    return 0;
}

// The short tiers run from this moment. A Trophy League that follows another one counts from the
// start of the week, and one entered from another tier counts from the start of today, so its join
// time can lie before the actual joining.
int TournamentHelper::GetActualStartTimeForTournament(TournamentType type) {
    if (type != TournamentType::Tournament3) return DateTimeUtils::GetSecondsSinceEpochUTC();
    return GetPreviousTournamentType() == TournamentType::Tournament3 ? DateTimeUtils::GetStartSecondOfWeekUTC()
                                                                      : DateTimeUtils::GetDayStartEpochUTC();
}

int TournamentHelper::GetEndTimeFromStartTime(int start, TournamentType type) {
    const int i = std::clamp(static_cast<int>(type), 0, TournamentTypeCount - 1);
    const int end = start + kDurations[i];
    // The Trophy League never runs past the end of the current week: started three days before
    // that, it lasts three days instead of seven.
    if (type == TournamentType::Tournament3) return std::min(end, DateTimeUtils::GetEndOfWeekTimestamp());
    return end;
}

void TournamentHelper::EndTournamentIfNeeded() {
    const int now = DateTimeUtils::GetSecondsSinceEpochUTC();
    const auto& record = TournamentPersistedData();
    for (int i = 0; i < TournamentTypeCount; ++i) {
        // There is one league record for the whole ladder, so its end time applies to whichever
        // tier is Active. The comparison is strict: with an end of 1000 the tournament still runs
        // at 1000 and finishes at 1001.
        if (record.TournamentStatuses[static_cast<size_t>(i)] == TournamentStatus::Active &&
            TournamentDataHelper::GetPersistedData().EndTimeSeconds < now) {
            FinishTournament(static_cast<TournamentType>(i));
            break;
        }
    }
    UpdatePersistedData();
}

void TournamentHelper::FinishTournament(TournamentType type) {
    switch (type) {
        case TournamentType::Tournament1:
        case TournamentType::Tournament2:
        case TournamentType::Tournament3:
            // The result is taken from the board of the tournament that is ending, so this has to
            // happen before a new league record replaces it. The status is changed in memory and
            // EndTournamentIfNeeded stores it.
            SetStatus(type, CanPromote() ? TournamentStatus::Won : TournamentStatus::Failed);
            return;
    }
}

bool TournamentHelper::CanPromote() { return PromotesAt(LeagueHelper::GetUserIndex(LeagueHelper::GetRankings(false))); }

// Leaves a tier after a promotion or when it has been disabled; otherwise the same tier becomes
// Active again for another try. The player's place must still be that of the old tournament,
// because CanPromote reads the current board.
bool TournamentHelper::TryUpdateActiveTournament(int userRank) {
    auto& record = TournamentPersistedData();
    int a = static_cast<int>(GetActiveTournamentType());
    // Noted before anything changes, since the active tier is derived from the statuses.
    // TryStartNewTournament later compares it with the new tier.
    record.PreviousTournament = static_cast<TournamentType>(a);
    if (LevelHelper::GetLevelIndex() < OpenLevel()) {
        // Sets all tiers back to Inactive, so after the break the ladder begins again at the first
        // enabled tier. PreviousTournament survives the reset, which is why IsInBreak is needed to
        // bring up the intro.
        ResetProgress();
        record.IsInBreak = true;
        S().onBreakStart.Invoke();
        UpdatePersistedData();
        return false;
    }
    if (CanPromote() || !IsTournamentEnabled(static_cast<TournamentType>(a))) {
        int b = a + 1;
        bool taken = false;
        // Looks for the next enabled tier. From Tournament1 with Tournament2 disabled, b passes 1
        // and stops at 2.
        for (; b < TournamentTypeCount; ++b) {
            if (IsTournamentEnabled(static_cast<TournamentType>(b))) {
                taken = true;
                break;
            }
            record.IsInBreak = true;
            S().onBreakStart.Invoke();
        }
        // From the Trophy League b starts at 3 and the loop does not run, so the player stays in
        // the top tier.
        if (!taken) b = static_cast<int>(TournamentType::Tournament3);
        SendAnalyticsData(static_cast<TournamentType>(a), userRank);
        // Completed has to be written before a moves on. When the Trophy League follows itself,
        // the Active below overwrites it.
        SetStatus(static_cast<TournamentType>(a), TournamentStatus::Completed);
        a = b;
    }
    SetStatus(static_cast<TournamentType>(a), TournamentStatus::Active);
    UpdatePersistedData();
    return true;
}

// Stores the league record but not the tier record, so both callers call UpdatePersistedData
// afterwards. PreviousTournament and IsInBreak are left as they are.
void TournamentHelper::ResetProgress() {
    auto& record = TournamentPersistedData();
    record.TournamentStatuses.fill(TournamentStatus::Inactive);
    LeaguePersistedData& league = TournamentDataHelper::GetPersistedData();
    league.LeagueType = LeagueType::Bronze;
    league.LeagueId = 0;
    league.isActive = false;
    TournamentDataHelper::SavePersistedData();
}

void TournamentHelper::SendAnalyticsData(TournamentType type, int userRank) {
    // The rank passed in is the zero-based index on the board, so 0 to 19 are the top 20 places.
    // The event goes out as the player leaves Tournament2, not while it runs.
    if (type != TournamentType::Tournament2 || userRank >= 20) return;
    AnalyticsManager::SendEvent("tournament_2_rank_top_20");
    sdk::AttributionSdk::SendEvent("tournament_2_rank_top_20", {});
}

// Closes the old tournament, picks the tier and builds the new league record. The order matters:
// the old board has to be read before SetPersistedData replaces the record it comes from.
bool TournamentHelper::TryStartNewTournament(bool isFirstTournament) {
    // A copy, because ResetProgress and SetPersistedData change the stored record while the old
    // values are still needed below.
    const LeaguePersistedData old = TournamentDataHelper::GetPersistedData();
    LeagueType leagueType = LeagueType::Bronze;
    if (!isFirstTournament) {
        LeagueHelper::SendTrophyLeague(false);
        const int rankIndex = LeagueHelper::GetUserIndex(LeagueHelper::GetRankings(false));
        if (GetActiveTournamentType() == TournamentType::Tournament3) {
            // Moves at most as far as the ends of the league range: a demotion at 0 stays at 0 and
            // a promotion in Legend stays in Legend. A player who arrives from a lower tier skips
            // this and starts in Bronze.
            const int league = std::clamp(static_cast<int>(old.LeagueType) + ChangeStatusAt(rankIndex), 0,
                                          static_cast<int>(LeagueType::Legend));
            leagueType = static_cast<LeagueType>(league);
        }
        // The break has already been stored at this point, and no new league record is made.
        if (!TryUpdateActiveTournament(rankIndex)) return false;
    }
    const TournamentType tier = GetActiveTournamentType();
    // Needed for the first tournament, which skips TryUpdateActiveTournament: with all tiers
    // Inactive, the first enabled one is started here.
    SetStatus(tier, TournamentStatus::Active);
    const auto data = TournamentDataHelper::GetEventData(tier);
    // Without event data the tournament still starts, with a count of zero bots.
    const int botCount = data ? static_cast<int>(data->BotInfo.size()) : 0;

    const int start = GetActualStartTimeForTournament(tier);
    LeaguePersistedData next;
    next.isActive = true;
    next.LeagueType = leagueType;
    next.TotalProgress = 0;
    next.JoinTimeSeconds = start;
    next.EndTimeSeconds = GetEndTimeFromStartTime(start, tier);
    // Counts tournaments played in a row within one tier: after number 4 a repeat gets 5, while a
    // change of tier starts again at 1.
    next.LeagueId = GetPreviousTournamentType() == tier ? old.LeagueId + 1 : 1;
    next.PrevLeagueType = old.LeagueType;
    next.PrevTotalProgress = 0;
    next.TournamentType = tier;
    next.Seed = LeagueHelper::NewSeed();
    LeagueHelper::FillBots(next, old.LeagueId + 1, botCount);
    // The segment of the new record takes the new tier's difficulty; the
    // tier record already names the new tier.
    next.PartialData = TournamentDataHelper::GetDefaultPartialData();
    TournamentDataHelper::SetPersistedData(next);

    TournamentPersistedData().IsInBreak = false;
    UpdatePersistedData();
    LeagueHelper::SendTrophyLeague(true);
    // Listeners are told after both records are set and the break flag is cleared, so they see the
    // new tournament and not the old one.
    LeagueHelper::RaiseNewLeagueStart();
    MultiplierManager::ResetX2MultiplierCountForLeague();
    S().onNewLeagueStart.Invoke();
    return true;
}

TournamentStatus TournamentHelper::TournamentStatus1() {
    return TournamentPersistedData().StatusOf(TournamentType::Tournament1);
}
TournamentStatus TournamentHelper::TournamentStatus2() {
    return TournamentPersistedData().StatusOf(TournamentType::Tournament2);
}
TournamentStatus TournamentHelper::TournamentStatus3() {
    return TournamentPersistedData().StatusOf(TournamentType::Tournament3);
}

void TournamentHelper::ForceToTournament3() {
    ResetProgress();
    UpdatePersistedData();
}

engine::Event<>::Handle TournamentHelper::RegisterToTournamentStart(std::function<void()> action) {
    return S().onNewLeagueStart.Subscribe(std::move(action));
}
void TournamentHelper::UnregisterFromTournamentStart(engine::Event<>::Handle& handle) { handle.Reset(); }
engine::Event<>::Handle TournamentHelper::RegisterToTournamentBreakStart(std::function<void()> action) {
    return S().onBreakStart.Subscribe(std::move(action));
}
void TournamentHelper::UnregisterFromTournamentBreakStart(engine::Event<>::Handle& handle) { handle.Reset(); }

}  // namespace quorlin
