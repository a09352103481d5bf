#include "game/League/TournamentPersistedData.h"

#include <nlohmann/json.hpp>

namespace quorlin {

TournamentStatus TournamentPersistedData::StatusOf(TournamentType type) const {
    const int index = static_cast<int>(type);
    return index >= 0 && index < TournamentTypeCount ? TournamentStatuses[static_cast<size_t>(index)]
                                                     : TournamentStatus::Inactive;
}

std::string TournamentPersistedData::ToJson() const {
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
        if (error) *error = why;
        return std::nullopt;
    };
    const auto json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded() || !json.is_object()) return fail("not a JSON object");
    TournamentPersistedData record;
    if (auto it = json.find("TournamentStatuses"); it != json.end() && !it->is_null()) {
        if (!it->is_object()) return fail("\"TournamentStatuses\" is not an object");
        for (const auto& [name, value] : it->items()) {
            const auto tier = TournamentTypes::Parse(name);
            if (!tier) return fail("unknown tier \"" + name + "\"");
            if (!value.is_number_integer() || value.get<int>() < 0 || value.get<int>() > 4)
                return fail("bad status for \"" + name + "\"");
            record.TournamentStatuses[static_cast<size_t>(*tier)] = static_cast<TournamentStatus>(value.get<int>());
        }
    }
    if (auto it = json.find("PreviousTournament"); it != json.end() && !it->is_null()) {
        if (!it->is_number_integer() || it->get<int>() < 0) return fail("bad \"PreviousTournament\"");
        // Any tier value is kept: the ladder maps values beyond its tiers to the Trophy League.
        record.PreviousTournament = static_cast<TournamentType>(it->get<int>());
    }
    if (auto it = json.find("IsInBreak"); it != json.end() && !it->is_null()) {
        if (!it->is_boolean()) return fail("bad \"IsInBreak\"");
        record.IsInBreak = it->get<bool>();
    }
    return record;
}

}  // namespace quorlin
