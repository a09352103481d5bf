#pragma once
#include <array>
#include <optional>
#include <string>

#include "game/League/TournamentType.h"

namespace quorlin {

// The ladder's tier record, one JSON string under "tournament_data":
//   {"TournamentStatuses": {"Tournament1": 1, "Tournament2": 0, "Tournament3": 0},
//    "PreviousTournament": null, "IsInBreak": false}
struct TournamentPersistedData {
    // One status per tier, in tier order; a new record has all Inactive.
    std::array<TournamentStatus, TournamentTypeCount> TournamentStatuses{};
    std::optional<TournamentType> PreviousTournament;
    bool IsInBreak = false;

    TournamentStatus StatusOf(TournamentType type) const;

    std::string ToJson() const;
    // A text that is not such a record gives nothing (`error` says why).
    static std::optional<TournamentPersistedData> FromJson(const std::string& text, std::string* error);
};

}  // namespace quorlin
