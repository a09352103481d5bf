#pragma once
#include <string>

#include "game/League/TournamentHelper.h"
#include "game/Modules/Utility/Persistence/PersistenceManager.h"

namespace quorlin::test {

// A player whose tournament ladder has been under way before: from the
// tournaments' open level on, the menu flow then opens no tournament intro,
// so a test of other menu steps sees only its own.
inline void LadderStartedBefore() {
    PersistenceManager::Set(
        TournamentHelper::PersistedTypes::TournamentData,
        std::string(
            R"({"TournamentStatuses":{"Tournament1":0,"Tournament2":0,"Tournament3":0},"PreviousTournament":0,"IsInBreak":false})"));
}

}  // namespace quorlin::test
