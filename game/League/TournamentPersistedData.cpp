/*
 * Converts the tier record to and from its stored JSON text. Reading checks each value before it
 * is cast to an enum, and a bad one rejects the whole text, so a caller gets a complete record or
 * none.
 */
#include "game/League/TournamentPersistedData.h"

#include <map>
#include <nlohmann/json.hpp>

#include "engine/JsonReader.h"

namespace quorlin {

TournamentStatus TournamentPersistedData::StatusOf(TournamentType type) const {
    const int index = static_cast<int>(type);
    // A type beyond the tiers, which a stored PreviousTournament can be, reads as Inactive instead
    // of running past the array.
    return index >= 0 && index < TournamentTypeCount ? TournamentStatuses[static_cast<size_t>(index)]
                                                     : TournamentStatus::Inactive;
}

std::string TournamentPersistedData::ToJson() const {
    // The ordered type keeps the keys in the order they are added, so the tiers appear in tier
    // order.
    nlohmann::ordered_json statuses = nlohmann::ordered_json::object();
    for (int i = 0; i < TournamentTypeCount; ++i)
        statuses[std::string(TournamentTypes::Name(static_cast<TournamentType>(i)))] =
            static_cast<int>(TournamentStatuses[static_cast<size_t>(i)]);
    nlohmann::ordered_json out;
    out["TournamentStatuses"] = statuses;
    out["PreviousTournament"] =
        PreviousTournament ? nlohmann::ordered_json(static_cast<int>(*PreviousTournament)) : nlohmann::ordered_json();
    out["IsInBreak"] = IsInBreak;
    return out.dump();
}

std::optional<TournamentPersistedData> TournamentPersistedData::FromJson(const std::string& text, std::string* error) {
    auto fail = [error](const std::string& why) -> std::optional<TournamentPersistedData> {
        // Callers that do not want the reason may pass null.
        if (error) *error = why;
        return std::nullopt;
    };
    std::string why;
    const auto json = engine::JsonReader::Parse(text, why, {64u << 10, 8});
    if (!json || !json->is_object()) return fail("not a JSON object");
    TournamentPersistedData record;
    engine::JsonReader read;
    std::map<std::string, int> statuses;
    std::optional<int> previous;
    if (!read.Optional(*json, "TournamentStatuses", statuses) ||
        !read.Optional(*json, "PreviousTournament", previous) || !read.Optional(*json, "IsInBreak", record.IsInBreak))
        return fail(read.Error());
    // Tiers the text does not name keep the Inactive of a new record. An unknown name is refused
    // because it has no place in the array.
    for (const auto& [name, value] : statuses) {
        const auto tier = TournamentTypes::Parse(name);
        if (!tier) return fail("unknown tier \"" + name + "\"");
        // The status is stored as a number, so this range check is what keeps the cast to a known
        // status.
        if (value < 0 || value > 4) return fail("bad status for \"" + name + "\"");
        record.TournamentStatuses[static_cast<size_t>(*tier)] = static_cast<TournamentStatus>(value);
    }
    if (previous) {
        if (*previous < 0) return fail("bad \"PreviousTournament\"");
        // Any tier value is kept: the ladder maps values beyond its tiers to the Trophy League.
        record.PreviousTournament = static_cast<TournamentType>(*previous);
    }
    return record;
}

}  // namespace quorlin
