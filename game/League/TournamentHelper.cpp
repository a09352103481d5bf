#include "game/League/TournamentHelper.h"

#include "game/Modules/Utility/Level/LevelHelper.h"
#include "game/Modules/Utils/DateTimeUtils.h"

namespace quorlin {

bool TournamentHelper::CanParticipate() { return LevelHelper::GetLevelIndex() > 4; }
std::string TournamentHelper::GetActiveTournamentRemainingTimeString() { return DateTimeUtils::GetSecondsString(0); }
TournamentStatus TournamentHelper::GetActiveTournamentStatus() { return TournamentStatus::Inactive; }
std::optional<TournamentType> TournamentHelper::GetPreviousTournamentType() { return std::nullopt; }
bool TournamentHelper::IsCurrentTournamentActive() { return GetActiveTournamentStatus() == TournamentStatus::Active; }
bool TournamentHelper::IsCurrentTournamentEnded() {
    const TournamentStatus status = GetActiveTournamentStatus();
    return status == TournamentStatus::Won || status == TournamentStatus::Failed;
}

}  // namespace quorlin
