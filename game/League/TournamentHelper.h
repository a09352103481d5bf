#pragma once
#include <optional>
#include <string>

#include "game/League/TournamentPersistedData.h"
#include "game/League/TournamentType.h"
#include "game/Modules/Utility/Persistence/PersistedItem.h"

namespace quorlin {

// The tier state of the tournament ladder: which tier runs and in which
// status, read from the stored tier record. The ladder that writes the
// record (starting, ending and advancing tournaments) joins with the
// competitions; until then a stored record is only read.
class TournamentHelper {
public:
    struct PersistedTypes {
        static inline const PersistedItem<std::string> TournamentData{"tournament_data", ""};
    };

    // The cached tier record, read on first use; a missing, empty or broken
    // stored value gives a new record (broken ones are logged).
    static quorlin::TournamentPersistedData& TournamentPersistedData();
    static void UpdatePersistedData();

    static bool IsTournamentEnabled(TournamentType type);
    static TournamentType GetFirstEnabledTournamentType();
    // The last tier in tier order whose status is not Inactive; with all
    // Inactive, the first enabled tier.
    static TournamentType GetActiveTournamentType();
    static TournamentStatus GetActiveTournamentStatus();
    static std::optional<TournamentType> GetPreviousTournamentType();
    // Some tier is Active, Failed or Won, and the menu flow does not hold
    // the tournament back.
    static bool IsAnyTournamentActive();
    // The active tier is Active, and the menu flow does not hold it back.
    static bool IsCurrentTournamentActive();
    static bool IsCurrentTournamentEnded();
    // Players above level 4 take part.
    static bool CanParticipate();
    // The time left of the running tournament; the league record that holds
    // its end joins with the trophy league, until then no time remains.
    static std::string GetActiveTournamentRemainingTimeString();
};

}  // namespace quorlin
