#pragma once
#include <string>

#include "game/League/TournamentHelper.h"
#include "game/Modules/Utility/Config/ConfigCacheSystem.h"
#include "game/Modules/Utility/Config/ConfigSystem.h"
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

// The shipped tournament settings (both first tiers on, difficulty 1, open
// from level 10), as a configuration source of a test; again after a restart.
inline void UseShippedTournamentSettings() {
    ConfigSystem::AddConfigValueProvider([](ConfigKey key) -> std::optional<std::string> {
        switch (key) {
            case ConfigKey::Tournament1Enabled:
            case ConfigKey::Tournament2Enabled: return "true";
            case ConfigKey::Tournament1Difficulty:
            case ConfigKey::Tournament2Difficulty:
            case ConfigKey::Tournament3Difficulty: return "1";
            case ConfigKey::TournamentOpenLevel: return "10";
            default: return std::nullopt;
        }
    });
    ConfigCacheSystem::Clear();
}

}  // namespace quorlin::test
