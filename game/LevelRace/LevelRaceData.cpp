/*
 * Writes the level race's stored record as JSON text, reads it back, and reads the event
 * definition the race is played by. The two readers treat bad input differently: a stored record
 * is repaired field by field and always yields a record, while an event definition is refused as a
 * whole with a reason. FromJson leaves a difficulty of 0 or 1 and Parse demands at least two
 * difficulty sets, so a stored difficulty can index the parsed sets.
 */
#include "game/LevelRace/LevelRaceData.h"

#include <nlohmann/json.hpp>

#include "engine/Log.h"

namespace quorlin {
namespace {
// A value of another type counts as missing: 12.5 or a quoted "12" gives the fallback instead of
// throwing.
int IntOr(const nlohmann::json& j, const char* key, int fallback) {
    const auto it = j.find(key);
    return it != j.end() && it->is_number_integer() ? it->get<int>() : fallback;
}
}  // namespace

std::string LevelRacePersistedData::ToJson() const {
    nlohmann::json j;
    j["levelsPassed"] = levelsPassed;
    j["startSeconds"] = startSeconds;
    j["state"] = static_cast<int>(state);
    // An absent list is written as null, which fails the array test in FromJson and so comes back
    // as absent, not as an empty list.
    j["names"] = names ? nlohmann::json(*names) : nlohmann::json(nullptr);
    j["lastProgressSeconds"] = lastProgressSeconds;
    j["raceUuid"] = raceUuid;
    j["difficulty"] = difficulty;
    j["seed"] = seed;
    return j.dump();
}

LevelRacePersistedData LevelRacePersistedData::FromJson(const std::string& text) {
    LevelRacePersistedData record;
    // With exceptions switched off, broken text gives a discarded value, which fails the object
    // test below.
    const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (!j.is_object()) {
        engine::Log::Error("LevelRacePersistedData is no JSON object; the race starts over");
        return record;
    }
    record.levelsPassed = IntOr(j, "levelsPassed", 0);
    record.startSeconds = IntOr(j, "startSeconds", 0);
    const int state = IntOr(j, "state", 0);
    record.state = state == 1 ? LevelRaceState::InRace : LevelRaceState::NotParticipated;
    if (const auto it = j.find("names"); it != j.end() && it->is_array()) {
        std::vector<std::string> names;
        // A non-string entry becomes an empty name instead of being dropped, because the position
        // in the list is the bot's index.
        for (const auto& n : *it) names.push_back(n.is_string() ? n.get<std::string>() : std::string());
        record.names = std::move(names);
    }
    record.lastProgressSeconds = IntOr(j, "lastProgressSeconds", 0);
    if (const auto it = j.find("raceUuid"); it != j.end() && it->is_string()) record.raceUuid = it->get<std::string>();
    record.difficulty = IntOr(j, "difficulty", 1) == 0 ? 0 : 1;
    record.seed = IntOr(j, "seed", 0);
    return record;
}

std::optional<LevelRaceEventData> LevelRaceEventData::Parse(const std::string& text, std::string& error) {
    const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (!j.is_object()) {
        error = "not a JSON object";
        return std::nullopt;
    }
    LevelRaceEventData data;
    data.levelGoal = IntOr(j, "levelGoal", 0);
    data.raceDuration = IntOr(j, "raceDuration", 0);
    if (data.levelGoal <= 0 || data.raceDuration <= 0) {
        error = "levelGoal and raceDuration must be above 0";
        return std::nullopt;
    }
    if (const auto it = j.find("rankRewards"); it != j.end() && it->is_array())
        for (const auto& rank : *it) {
            // An entry is added even when its rewards cannot be read, so the index stays the
            // place; dropping one would move the later places' rewards up.
            LevelRaceRankRewardData entry;
            if (const auto r = rank.find("rewards"); rank.is_object() && r != rank.end() && r->is_array())
                for (const auto& reward : *r)
                    if (auto parsed = RewardData::FromJson(reward)) entry.rewards.push_back(*parsed);
            data.rankRewards.push_back(std::move(entry));
        }
    if (data.rankRewards.size() < 3) {
        error = "rankRewards needs an entry for each of the places 1 to 3";
        return std::nullopt;
    }
    if (const auto it = j.find("progress"); it != j.end() && it->is_array())
        for (const auto& set : *it) {
            LevelRaceBotDifficultyData difficulty;
            if (const auto s = set.find("segments"); set.is_object() && s != set.end() && s->is_array())
                for (const auto& bot : *s) {
                    LevelRaceBotSegmentData segment;
                    // A time that is not a number becomes 0 and keeps its position; a bot without
                    // a list gets an empty one. GetProgressForBot stops a bot at either.
                    if (const auto t = bot.find("segmentLevelTimes");
                        bot.is_object() && t != bot.end() && t->is_array())
                        for (const auto& time : *t)
                            segment.segmentLevelTimes.push_back(time.is_number() ? time.get<int>() : 0);
                    difficulty.segments.push_back(std::move(segment));
                }
            if (difficulty.segments.size() < 4) {
                error = "every difficulty set needs the segments of four bots";
                return std::nullopt;
            }
            data.progress.push_back(std::move(difficulty));
        }
    if (data.progress.size() < 2) {
        error = "progress needs the difficulty sets 0 and 1";
        return std::nullopt;
    }
    return data;
}

}  // namespace quorlin
