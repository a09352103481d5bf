/*
 * Converts the saved run and the event configuration between JSON text and structs. Wrongly typed
 * fields fall back to defaults one at a time, so one bad value doesn't discard the rest. A saved
 * run always yields a usable record, while a configuration can be refused with a reason, because
 * the event can't run without sensible counts.
 */
#include "game/Modules/Feature/WinStreakEvent/WinStreakEventData.h"

#include <nlohmann/json.hpp>

#include "engine/Log.h"

namespace quorlin {
namespace {
// Accepts JSON integers only: 3 is read, while 3.0 and "3" give the fallback.
int IntOr(const nlohmann::json& j, const char* key, int fallback) {
    const auto it = j.find(key);
    return it != j.end() && it->is_number_integer() ? it->get<int>() : fallback;
}
float FloatOr(const nlohmann::json& j, const char* key, float fallback) {
    const auto it = j.find(key);
    return it != j.end() && it->is_number() ? it->get<float>() : fallback;
}
// Elements that are not integers are left out, so the result can be shorter than the array.
std::vector<int> Ints(const nlohmann::json& j, const char* key) {
    std::vector<int> out;
    if (const auto it = j.find(key); it != j.end() && it->is_array())
        for (const auto& v : *it)
            if (v.is_number_integer()) out.push_back(v.get<int>());
    return out;
}
}  // namespace

std::string WinStreakEventPersistedData::ToJson() const {
    nlohmann::json j;
    j["Id"] = Id;
    j["StartTime"] = StartTime;
    j["EventDay"] = EventDay;
    j["WinCount"] = WinCount;
    j["IsParticipated"] = IsParticipated;
    // The enum's number is what gets stored, so renumbering EventState would change the meaning of
    // runs already saved. The key also differs from the field's name and must match the one in
    // FromJson.
    j["EventState"] = static_cast<int>(State);
    j["LastRemindedDay"] = LastRemindedDay;
    j["EventCompleteDay"] = EventCompleteDay;
    j["StartSource"] = StartSource;
    j["EgoTargetStage"] = EgoTargetStage;
    nlohmann::json bots = nlohmann::json::array();
    for (const BotInfo& b : ParticipantBots)
        bots.push_back({{"Id", b.Id}, {"IconId", b.IconId}, {"FrameId", b.FrameId}});
    j["ParticipantBots"] = bots;
    j["Seed"] = Seed;
    return j.dump();
}

WinStreakEventPersistedData WinStreakEventPersistedData::FromJson(const std::string& text) {
    WinStreakEventPersistedData r;
    // The last argument turns off exceptions; broken text gives a discarded value, which fails the
    // object check below.
    const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (!j.is_object()) {
        engine::Log::Error("WinStreakEventPersistedDataString is no JSON object; a new record is made");
        return r;
    }
    r.Id = IntOr(j, "Id", 0);
    r.StartTime = IntOr(j, "StartTime", 0);
    r.EventDay = IntOr(j, "EventDay", 0);
    r.WinCount = IntOr(j, "WinCount", 0);
    if (const auto it = j.find("IsParticipated"); it != j.end() && it->is_boolean()) r.IsParticipated = it->get<bool>();
    const int state = IntOr(j, "EventState", 0);
    // The bounds follow the enum's first and last values. A new state needs the upper one raised,
    // or it would be read back as NotParticipated.
    if (state < 0 || state > 4) {
        engine::Log::Error("Win-streak event state " + std::to_string(state) + " is unknown; read as not taking part");
        r.State = EventState::NotParticipated;
    } else {
        r.State = static_cast<EventState>(state);
    }
    r.LastRemindedDay = IntOr(j, "LastRemindedDay", 0);
    r.EventCompleteDay = IntOr(j, "EventCompleteDay", 0);
    if (const auto it = j.find("StartSource"); it != j.end() && it->is_string()) r.StartSource = it->get<std::string>();
    r.EgoTargetStage = IntOr(j, "EgoTargetStage", 0);
    // Entries that are no objects are skipped. This lowers the participant count shown, since that
    // is derived from the list's size.
    if (const auto it = j.find("ParticipantBots"); it != j.end() && it->is_array())
        for (const auto& b : *it)
            if (b.is_object())
                r.ParticipantBots.push_back({IntOr(b, "Id", 0), IntOr(b, "IconId", 0), IntOr(b, "FrameId", 0)});
    r.Seed = IntOr(j, "Seed", 0);
    return r;
}

std::optional<WinStreakEventData> WinStreakEventData::Parse(const std::string& text, std::string& error) {
    const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (!j.is_object()) {
        error = "not a JSON object";
        return std::nullopt;
    }
    WinStreakEventData d;
    d.ParticipantCount = IntOr(j, "ParticipantCount", 0);
    d.StepCount = IntOr(j, "StepCount", 0);
    // Two participants are the player and one bot, the smallest run in which somebody can drop
    // out.
    if (d.ParticipantCount < 2 || d.StepCount < 1) {
        error = "ParticipantCount must be 2 or more and StepCount 1 or more";
        return std::nullopt;
    }
    // Order matters in this table: the drop calculation indexes it by the level type's number and
    // does not look at the stored LevelType.
    if (const auto it = j.find("DropRatio"); it != j.end() && it->is_array())
        for (const auto& r : *it)
            if (r.is_object())
                d.DropRatio.push_back(
                    {static_cast<LevelType>(IntOr(r, "LevelType", 0)), FloatOr(r, "Min", 0), FloatOr(r, "Max", 0)});
    // The first accepted entry also decides which step counts as the Half reward, so the order of
    // this list matters too.
    if (const auto it = j.find("RewardInfo"); it != j.end() && it->is_array())
        for (const auto& r : *it) {
            if (!r.is_object()) continue;
            const auto reward = r.find("RewardData");
            // A missing or unreadable reward drops the whole entry, and its step then counts as
            // one without a reward.
            std::optional<RewardData> parsed = reward != r.end() ? RewardData::FromJson(*reward) : std::nullopt;
            if (parsed) d.RewardInfo.push_back({IntOr(r, "StepIndex", 0), *parsed});
        }
    d.FirstTimeWinAnimationShowSteps = Ints(j, "FirstTimeWinAnimationShowSteps");
    d.AfterFirstTimeWinAnimationShowSteps = Ints(j, "AfterFirstTimeWinAnimationShowSteps");
    return d;
}

}  // namespace quorlin
