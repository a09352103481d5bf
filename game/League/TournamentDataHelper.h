#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/League/LeaguePersistedData.h"
#include "game/League/TournamentEventData.h"
#include "game/Modules/Utility/Persistence/PersistedItem.h"

namespace quorlin {

// The running tournament's record and the data files of every tier.
class TournamentDataHelper {
public:
    // The fallback data set, read when a tier's configured difficulty has no files.
    static constexpr int MIGRATION_DATA_INDEX = 100;

    struct PersistedTypes {
        static inline const PersistedItem<std::string> LeaguePersistedData{"LeaguePersistedData", ""};
    };

    // The cached league record; the first call reads it, or creates, stores
    // and returns the default record (a broken stored text is logged and
    // replaced by the default).
    static quorlin::LeaguePersistedData& GetPersistedData();
    // Replaces the cached record and stores it at once.
    static void SetPersistedData(const quorlin::LeaguePersistedData& data);
    // Stores the cached record as it stands.
    static void SavePersistedData();
    // Forgets the cached records, so that the next read comes from the store
    // (after a store transaction that was refused).
    static void ReloadPersistedData();
    // One segment: the current tier's configured difficulty, from Monday
    // 00:00 UTC of this week, no wins.
    static std::vector<LeaguePartialProgressData> GetDefaultPartialData();

    // 100 when migrationCheckEnabled and the record reads the fallback set;
    // else the active tier's configured difficulty.
    static int GetDifficulty(bool migrationCheckEnabled);
    // The data of a tier (default: the active one) and difficulty (default:
    // GetDifficulty(true)) in the record's league, cached for the run. A
    // missing set switches the record to the fallback set once; none when
    // that is missing too.
    static std::shared_ptr<const TournamentEventData> GetEventData(std::optional<TournamentType> tier = std::nullopt,
                                                                   std::optional<int> difficulty = std::nullopt);
    // The Starter bots' offsets, read once per run.
    static const TournamentBotsOffsetData& GetOffsetData(std::optional<TournamentType> tier = std::nullopt,
                                                         std::optional<int> difficulty = std::nullopt);
};

}  // namespace quorlin
