#pragma once
#include <optional>
#include <string>

#include "game/League/TournamentType.h"

namespace quorlin {

// The tournaments as the countdown labels see them. Until the competitions
// are in the game no tournament runs: the status is Inactive, there was no
// previous tournament and no time remains.
class TournamentHelper {
public:
    // Players above level 4 take part.
    static bool CanParticipate();
    static std::string GetActiveTournamentRemainingTimeString();
    static TournamentStatus GetActiveTournamentStatus();
    static std::optional<TournamentType> GetPreviousTournamentType();
    static bool IsCurrentTournamentActive();
    static bool IsCurrentTournamentEnded();
};

}  // namespace quorlin
