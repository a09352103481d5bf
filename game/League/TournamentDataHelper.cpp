/*
 * Keeps the league record, the event data and the bot offsets in one cached state, loading each on
 * first use. The record comes from the persistence store and is written back after changes; the
 * data files come from resources, by tier, difficulty and, for event data, league. When an event
 * data file can't be used, the record is switched to the fallback set and the lookup runs again.
 * Later lookups without a given difficulty then follow that stored switch.
 */
#include "game/League/TournamentDataHelper.h"

#include <fmt/format.h>

#include <map>
#include <tuple>

#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Statics.h"
#include "game/League/TournamentHelper.h"
#include "game/Modules/Utility/Config/ConfigSystem.h"
#include "game/Modules/Utility/Persistence/PersistenceManager.h"
#include "game/Modules/Utils/DateTimeUtils.h"

namespace quorlin {
namespace {
// Event data is keyed by tier, difficulty and league, the same three values that form its path.
// The offsets have a single slot without a key.
struct State {
    std::optional<LeaguePersistedData> record;
    std::map<std::tuple<int, int, int>, std::shared_ptr<const TournamentEventData>> eventData;
    std::optional<TournamentBotsOffsetData> offsetData;
};
State& S() { return engine::StaticState<State>::Get(); }

int ConfiguredDifficulty(TournamentType tier) {
    switch (tier) {
        case TournamentType::Tournament1: return ConfigSystem::GetInt(ConfigKey::Tournament1Difficulty);
        case TournamentType::Tournament2: return ConfigSystem::GetInt(ConfigKey::Tournament2Difficulty);
        case TournamentType::Tournament3: return ConfigSystem::GetInt(ConfigKey::Tournament3Difficulty);
    }
    engine::Log::Error("Invalid tournament type");
    return ConfigSystem::GetInt(ConfigKey::Tournament3Difficulty);
}

LeaguePersistedData DefaultRecord() {
    LeaguePersistedData r;
    // Every tournament time is UTC, the join time of the default record too.
    r.JoinTimeSeconds = DateTimeUtils::GetSecondsSinceEpochUTC();
    r.PartialData = TournamentDataHelper::GetDefaultPartialData();
    return r;
}
}  // namespace

// The reference points into the cache: a change made through it is stored only by a later save,
// and it must not be kept across ReloadPersistedData, which destroys the record.
LeaguePersistedData& TournamentDataHelper::GetPersistedData() {
    State& s = S();
    if (!s.record) {
        const std::string text = PersistenceManager::Get(PersistedTypes::LeaguePersistedData);
        std::string error;
        if (!text.empty()) {
            if (auto parsed = LeaguePersistedData::FromJson(text, &error))
                s.record = std::move(*parsed);
            else
                engine::Log::Error("Stored league record is unreadable (" + error + "); a new one is used");
        }
        if (!s.record) {
            // The record has to be set before saving, because SavePersistedData calls back into
            // this method and would otherwise find it empty and start over.
            s.record = DefaultRecord();
            SavePersistedData();
        }
    }
    return *s.record;
}

void TournamentDataHelper::SetPersistedData(const LeaguePersistedData& data) {
    S().record = data;
    SavePersistedData();
}

void TournamentDataHelper::SavePersistedData() {
    PersistenceManager::Set(PersistedTypes::LeaguePersistedData, GetPersistedData().ToJson());
}

// Event data and offsets stay cached, as they come from resources and not from the store.
void TournamentDataHelper::ReloadPersistedData() { S().record.reset(); }

std::vector<LeaguePartialProgressData> TournamentDataHelper::GetDefaultPartialData() {
    LeaguePartialProgressData segment;
    // Passing false matters: this runs while the default record is being built, and true would ask
    // GetPersistedData for a record that is not there yet, without end.
    segment.Difficulty = GetDifficulty(false);
    segment.startSeconds = DateTimeUtils::GetStartSecondOfWeekUTC();
    return {segment};
}

int TournamentDataHelper::GetDifficulty(bool migrationCheckEnabled) {
    if (migrationCheckEnabled && GetPersistedData().isMigrationLeague) return MIGRATION_DATA_INDEX;
    return ConfiguredDifficulty(TournamentHelper::GetActiveTournamentType());
}

std::shared_ptr<const TournamentEventData> TournamentDataHelper::GetEventData(std::optional<TournamentType> tier,
                                                                              std::optional<int> difficulty) {
    const TournamentType t = tier.value_or(TournamentHelper::GetActiveTournamentType());
    // The argument of value_or is evaluated even when a difficulty is given, so the record is
    // loaded in either case.
    const int d = difficulty.value_or(GetDifficulty(true));
    const int league = static_cast<int>(GetPersistedData().LeagueType);
    const auto key = std::make_tuple(static_cast<int>(t), d, league);
    State& s = S();
    if (const auto it = s.eventData.find(key); it != s.eventData.end()) return it->second;

    // Tier 2, difficulty 100 and league 3 give "LeagueData/Tournament_2/100/League_3".
    const std::string path = fmt::format("LeagueData/Tournament_{0}/{1}/League_{2}", static_cast<int>(t), d, league);
    const auto text = engine::Resources::LoadText(path);
    // Preset for the case that no text is found; a failed Parse replaces it with its own reason.
    std::string error = "no resource " + path;
    if (text) {
        if (auto parsed = TournamentEventData::Parse(*text, &error)) {
            auto data = std::make_shared<const TournamentEventData>(std::move(*parsed));
            s.eventData.emplace(key, data);
            return data;
        }
    }
    engine::Log::Error(error);
    LeaguePersistedData& record = GetPersistedData();
    engine::Log::Error(fmt::format("League Event Data not found for {0}-{1}. Starting migration", d, record.LeagueId));
    // This ends the recursion: a lookup that fails with the flag already set returns null. The
    // failure is not cached, so the next call tries the file again.
    if (record.isMigrationLeague) {
        engine::Log::Error("Migration data missing");
        return nullptr;
    }
    record.isMigrationLeague = true;
    SavePersistedData();
    // The given difficulty is dropped on purpose. With the flag set, GetDifficulty(true) now
    // yields MIGRATION_DATA_INDEX, while the old value would lead to the same failed path.
    return GetEventData(tier, std::nullopt);
}

const TournamentBotsOffsetData& TournamentDataHelper::GetOffsetData(std::optional<TournamentType> tier,
                                                                    std::optional<int> difficulty) {
    State& s = S();
    // The first call decides which file is read; later calls get the same offsets whatever tier or
    // difficulty they pass.
    if (!s.offsetData) {
        const TournamentType t = tier.value_or(TournamentHelper::GetActiveTournamentType());
        const int d = difficulty.value_or(GetDifficulty(true));
        const std::string path =
            fmt::format("LeagueData/Tournament_{0}/{1}/TournamentBotsOffsetData", static_cast<int>(t), d);
        std::string error = "no resource " + path;
        if (const auto text = engine::Resources::LoadText(path))
            if (auto parsed = TournamentBotsOffsetData::Parse(*text, &error)) s.offsetData = std::move(*parsed);
        if (!s.offsetData) {
            // No offsets: the Starter bots never jump ahead.
            engine::Log::Error("Bot offset data unreadable: " + error);
            // An empty default fills the slot, so the load is not repeated and the returned
            // reference is valid.
            s.offsetData.emplace();
        }
    }
    return *s.offsetData;
}

}  // namespace quorlin
