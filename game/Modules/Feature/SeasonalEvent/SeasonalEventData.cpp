/*
 * Stores the event record as one JSON string through PersistenceManager and loads the stage
 * rewards from a resource. Writes replace the whole record, so partial changes such as
 * UpdateProgress read it, alter one field and write it back; a copy held across such a call would
 * undo the change when written. The reward table is separate: it is read on first use and kept in
 * the static State.
 */
#include "game/Modules/Feature/SeasonalEvent/SeasonalEventData.h"

#include <nlohmann/json.hpp>

#include "engine/JsonReader.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Statics.h"
#include "game/Modules/Utility/Level/LevelHelper.h"
#include "game/Modules/Utility/Persistence/PersistenceManager.h"

namespace quorlin {
namespace {

struct State {
    std::optional<SeasonalEventRewards> rewards;
};
State& S() { return engine::StaticState<State>::Get(); }

SeasonalEventRewards ReadRewards() {
    SeasonalEventRewards table;
    const std::string name = SeasonalEventData::RewardsFileName;
    const auto text = engine::Resources::LoadText(name);
    std::string error;
    const auto json = text ? engine::JsonReader::Parse(*text, error) : std::nullopt;
    const nlohmann::json* phases = nullptr;
    if (json && json->is_object())
        if (const auto it = json->find("Phases"); it != json->end() && it->is_array()) phases = &*it;
    if (!phases) {
        engine::Log::Error(name + " is missing or has no Phases: the event's stages grant nothing");
        return table;
    }
    for (const auto& phase : *phases) {
        SeasonalEventRewardData entry;
        const nlohmann::json* list = nullptr;
        if (phase.is_object())
            if (const auto it = phase.find("RewardData"); it != phase.end() && it->is_array()) list = &*it;
        // The entry is still added below without rewards: were stage 2 of 3 skipped, stage 3 would
        // land at index 1 and pay out as stage 2.
        if (!list) engine::Log::Error(name + ": a stage without RewardData grants nothing");
        // A reward that FromJson gives no value for is dropped, and the stage keeps its others.
        if (list)
            for (const auto& reward : *list)
                if (auto r = RewardData::FromJson(reward)) entry.RewardData.push_back(*r);
        table.Phases.push_back(std::move(entry));  // later stages keep their places
    }
    return table;
}

}  // namespace

const SeasonalEventRewards& SeasonalEventData::EventRewards() {
    State& s = S();
    // An empty table after a failed load also fills the optional, so the file is not tried again
    // and its errors are not logged at each call.
    if (!s.rewards) s.rewards = ReadRewards();
    return *s.rewards;
}

std::string SeasonalEventData::ToJsonText(const SeasonalEventPersistedData& d) {
    nlohmann::ordered_json json;
    json["EventStartTime"] = d.EventStartTime;
    json["EventEndTime"] = d.EventEndTime;
    json["Progress"] = d.Progress;
    json["IsPurchased"] = d.IsPurchased;
    json["ShownPhases"] = d.ShownPhases;
    json["EventCompleteLevel"] = d.EventCompleteLevel;
    json["IsFirstShown"] = d.IsFirstShown;
    return json.dump();
}

std::optional<SeasonalEventPersistedData> SeasonalEventData::FromJsonText(const std::string& text) {
    std::string error;
    const auto json = engine::JsonReader::Parse(text, error);
    if (!json || !json->is_object()) {
        engine::Log::Error("SeasonalEventPersistedData is unreadable (" + error + ")");
        return std::nullopt;
    }
    SeasonalEventPersistedData d;
    engine::JsonReader read;
    read.Optional(*json, "EventStartTime", d.EventStartTime);
    read.Optional(*json, "EventEndTime", d.EventEndTime);
    read.Optional(*json, "Progress", d.Progress);
    read.Optional(*json, "IsPurchased", d.IsPurchased);
    // Read into a vector first, as the stored list may be shorter or longer than the three phases:
    // a stored [true] sets phase 0 and leaves the other two false.
    std::vector<bool> shown;
    read.Optional(*json, "ShownPhases", shown);
    read.Optional(*json, "EventCompleteLevel", d.EventCompleteLevel);
    read.Optional(*json, "IsFirstShown", d.IsFirstShown);
    if (!read.Ok()) {
        engine::Log::Error("SeasonalEventPersistedData is unreadable: " + read.Error());
        return std::nullopt;
    }
    for (size_t i = 0; i < shown.size() && i < d.ShownPhases.size(); ++i) d.ShownPhases[i] = shown[i];
    return d;
}

SeasonalEventPersistedData SeasonalEventData::GetPersistedData() {
    const std::string text = PersistenceManager::Get(PersistedTypes::SeasonalEventPersistedData);
    if (text.empty()) {
        SeasonalEventPersistedData empty = GetEmptyParameters();
        UpdatePersistedData(empty);
        return empty;
    }
    return FromJsonText(text).value_or(GetEmptyParameters());
}

SeasonalEventPersistedData SeasonalEventData::GetEmptyParameters() { return {}; }

void SeasonalEventData::UpdatePersistedData(const SeasonalEventPersistedData& data) {
    PersistenceManager::Set(PersistedTypes::SeasonalEventPersistedData, ToJsonText(data));
}

void SeasonalEventData::UpdateProgress(int progress) {
    SeasonalEventPersistedData d = GetPersistedData();
    d.Progress = progress;
    UpdatePersistedData(d);
}

// This also clears the purchase flag and the completing level, so TryUpdateEventWinLevel can
// record a level again.
void SeasonalEventData::ResetEvent() { UpdatePersistedData(GetEmptyParameters()); }

void SeasonalEventData::TryUpdateEventWinLevel() {
    SeasonalEventPersistedData d = GetPersistedData();
    // 0 stands for not recorded yet, so later wins keep the first level index until the record is
    // reset.
    if (d.EventCompleteLevel != 0) return;
    d.EventCompleteLevel = LevelHelper::GetLevelIndex();
    UpdatePersistedData(d);
}

}  // namespace quorlin
