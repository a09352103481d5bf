#pragma once
#include <functional>
#include <optional>
#include <string>

#include "engine/Event.h"
#include "game/League/TournamentPersistedData.h"
#include "game/League/TournamentType.h"
#include "game/Modules/Utility/Persistence/PersistedItem.h"

namespace quorlin {

// The tournament ladder: a one-hour Starter, a 24-hour Rookie, then the
// weekly Trophy League in six leagues. This class holds the tier state
// machine over the stored tier record; the running tournament's record is
// TournamentDataHelper's, its trophies and board LeagueHelper's.
class TournamentHelper {
public:
    struct PersistedTypes {
        static inline const PersistedItem<std::string> TournamentData{"tournament_data", ""};
    };

    static int OpenLevel();

    // The cached tier record, read on first use; a missing, empty or broken
    // stored value gives a new record (broken ones are logged).
    static quorlin::TournamentPersistedData& TournamentPersistedData();
    static void UpdatePersistedData();
    // Forgets the cached tier record (after a refused store transaction).
    static void ReloadPersistedData();

    static bool IsTournamentEnabled(TournamentType type);
    static bool IsAllTournamentsEnabled();
    static TournamentType GetFirstEnabledTournamentType();
    // The last tier in tier order whose status is not Inactive; with all
    // Inactive, the first enabled tier.
    static TournamentType GetActiveTournamentType();
    static TournamentStatus GetActiveTournamentStatus();
    static std::optional<TournamentType> GetPreviousTournamentType();
    // Some tier is not Inactive.
    static bool IsTournamentActive();
    // Some tier is Active, Failed or Won, and the menu flow does not hold
    // the tournament back.
    static bool IsAnyTournamentActive();
    // The active tier is Active, and the menu flow does not hold it back.
    static bool IsCurrentTournamentActive();
    static bool IsCurrentTournamentEnded();
    static bool IsReadyToMultiply();
    // Players above level 4 take part.
    static bool CanParticipate();
    static std::string GetActiveTournamentRemainingTimeString();
    // Starter 0, Rookie 1, the Trophy League 2 + league (2 to 7): picks the
    // tier or league art.
    static int GetNormalizedLeagueIndex();
    static std::string GetTournamentName(TournamentType type);
    static bool IsWeekFinished(int joinTimeSeconds);
    static int GetProgressCalculationStartDayIndex();
    static int GetActualStartTimeForTournament(TournamentType type);
    static int GetEndTimeFromStartTime(int start, TournamentType type);

    // At each menu flow step: the first Active tier whose end has passed is
    // finished (Won or Failed).
    static void EndTournamentIfNeeded();
    static void FinishTournament(TournamentType type);
    // The player's current place lies in the promotion zone.
    static bool CanPromote();
    // Moves the ladder on from the active tier; false when the player has
    // fallen below the open level (a break starts).
    static bool TryUpdateActiveTournament(int userRank);
    static void ResetProgress();
    // Starts the next tournament (or the first one); false when a break
    // started instead.
    static bool TryStartNewTournament(bool isFirstTournament);
    static void SendAnalyticsData(TournamentType type, int userRank);

    static TournamentStatus TournamentStatus1();
    static TournamentStatus TournamentStatus2();
    static TournamentStatus TournamentStatus3();
    static void ForceToTournament3();

    [[nodiscard]] static engine::Event<>::Handle RegisterToTournamentStart(std::function<void()> action);
    static void UnregisterFromTournamentStart(engine::Event<>::Handle& handle);
    [[nodiscard]] static engine::Event<>::Handle RegisterToTournamentBreakStart(std::function<void()> action);
    static void UnregisterFromTournamentBreakStart(engine::Event<>::Handle& handle);
};

}  // namespace quorlin
