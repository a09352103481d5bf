/*
 * Turns the tournament record into one JSON string and back. Writing keeps a fixed key order.
 * Reading starts from a default-built record, overlays the keys it finds, and gives nothing at all
 * if one value is bad, so a half-read record never reaches the caller. Keys written by ToJson must
 * match those read by FromJson.
 */
#include "game/League/LeaguePersistedData.h"

#include <nlohmann/json.hpp>

#include "engine/JsonReader.h"

namespace quorlin {
namespace {
// One more than the highest LeagueType value (Legend = 5). A league added to the enum needs this
// raised, or ReadLeague rejects records that hold it.
constexpr int kLeagueCount = 6;

nlohmann::ordered_json SegmentToJson(const LeaguePartialProgressData& s) {
    nlohmann::ordered_json out;
    out["Difficulty"] = s.Difficulty;
    out["startSeconds"] = s.startSeconds;
    out["dailyProgress"] = s.dailyProgress;
    return out;
}

// Reads the league as a plain int and casts only after the range check, so `out` never holds a
// value outside the enum. 5 becomes Legend; 6 or -1 records a failure in `read` and leaves `out`
// as it was.
bool ReadLeague(engine::JsonReader& read, const nlohmann::json& json, const char* key, LeagueType& out) {
    int value = static_cast<int>(out);
    if (!read.Optional(json, key, value)) return false;
    if (value < 0 || value >= kLeagueCount) return read.Fail(std::string("\"") + key + "\" names no league");
    out = static_cast<LeagueType>(value);
    return true;
}
}  // namespace

std::string LeaguePersistedData::ToJson() const {
    nlohmann::ordered_json out;
    out["isActive"] = isActive;
    out["isMigrationLeague"] = isMigrationLeague;
    // Leagues are stored by number, so renumbering the enum would change the meaning of saved
    // records.
    out["LeagueType"] = static_cast<int>(LeagueType);
    out["DailyLevelProgress"] = DailyLevelProgress;
    out["TotalProgress"] = TotalProgress;
    out["JoinTimeSeconds"] = JoinTimeSeconds;
    out["EndTimeSeconds"] = EndTimeSeconds;
    out["LeagueId"] = LeagueId;
    out["PrevLeagueType"] = static_cast<int>(PrevLeagueType);
    out["PrevTotalProgress"] = PrevTotalProgress;
    out["BotNames"] = BotNames;
    out["BotIcons"] = BotIcons;
    out["BotFrames"] = BotFrames;
    out["TournamentType"] = static_cast<int>(TournamentType);
    // Null and an empty array are kept apart: null means the record has no segment form yet, an
    // empty array means it has one with no segments.
    if (PartialData) {
        nlohmann::ordered_json segments = nlohmann::ordered_json::array();
        for (const auto& s : *PartialData) segments.push_back(SegmentToJson(s));
        out["PartialData"] = segments;
    } else {
        out["PartialData"] = nullptr;
    }
    out["Seed"] = Seed;
    return out.dump();
}

std::optional<LeaguePersistedData> LeaguePersistedData::FromJson(const std::string& text, std::string* error) {
    auto fail = [error](const std::string& why) -> std::optional<LeaguePersistedData> {
        if (error) *error = why;
        return std::nullopt;
    };
    std::string why;
    const auto json = engine::JsonReader::Parse(text, why, {256u << 10, 8});
    if (!json || !json->is_object()) return fail(json ? "not a JSON object" : why);
    LeaguePersistedData r;
    engine::JsonReader read;
    int tier = static_cast<int>(r.TournamentType);
    read.Optional(*json, "isActive", r.isActive);
    read.Optional(*json, "isMigrationLeague", r.isMigrationLeague);
    ReadLeague(read, *json, "LeagueType", r.LeagueType);
    read.Optional(*json, "DailyLevelProgress", r.DailyLevelProgress);
    read.Optional(*json, "TotalProgress", r.TotalProgress);
    read.Optional(*json, "JoinTimeSeconds", r.JoinTimeSeconds);
    read.Optional(*json, "EndTimeSeconds", r.EndTimeSeconds);
    read.Optional(*json, "LeagueId", r.LeagueId);
    ReadLeague(read, *json, "PrevLeagueType", r.PrevLeagueType);
    read.Optional(*json, "PrevTotalProgress", r.PrevTotalProgress);
    read.Optional(*json, "BotNames", r.BotNames);
    read.Optional(*json, "BotIcons", r.BotIcons);
    read.Optional(*json, "BotFrames", r.BotFrames);
    read.Optional(*json, "TournamentType", tier);
    read.Optional(*json, "Seed", r.Seed);
    // One check covers all the reads above, since the reader holds the failure until it is asked.
    if (!read.Ok()) return fail(read.Error());
    if (tier < 0) return fail("\"TournamentType\" names no tier");
    r.TournamentType = static_cast<quorlin::TournamentType>(tier);
    if (const nlohmann::json* segments = read.Array(*json, "PartialData", false)) {
        std::vector<LeaguePartialProgressData> list;
        for (const auto& item : *segments) {
            if (!item.is_object()) return fail("\"PartialData\" holds a segment that is not an object");
            // A fresh segment per item, so one without "dailyProgress" keeps seven zeros and takes
            // nothing from its neighbour.
            LeaguePartialProgressData s;
            read.Optional(item, "Difficulty", s.Difficulty);
            read.Optional(item, "startSeconds", s.startSeconds);
            read.Optional(item, "dailyProgress", s.dailyProgress);
            // Checked for each segment so that the message can say the fault lies inside
            // "PartialData".
            if (!read.Ok()) return fail("\"PartialData\": " + read.Error());
            list.push_back(std::move(s));
        }
        r.PartialData = std::move(list);
    }
    // Catches a failure of the "PartialData" read itself, where the loop is not entered.
    if (!read.Ok()) return fail(read.Error());
    return r;
}

}  // namespace quorlin
