/*
 * Keeps the history of the player's segments as one persisted JSON text and adds the current
 * segments to analytics events. RegisterToGameEventHub installs two gatherers: one adds all
 * groups' positions as a single string, the other adds one named parameter per group. Both take
 * the current segment from GetPlayerSegment, which parses the stored text and uses a group's last
 * entry. An update appends to the parsed history and stores the whole of it again. The static
 * cache serves TryGetSegmentDataForUser alone, and UpdateSegmentGroupData must keep it in step.
 */
#include "game/Modules/Analytics/SegmentationHelper.h"

#include <fmt/format.h>

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/JsonReader.h"
#include "engine/Log.h"
#include "engine/Statics.h"
#include "game/Modules/Analytics/AnalyticsManager.h"
#include "game/Modules/Monetization/LTVTracker/LTVTracker.h"
#include "game/Modules/Utility/Level/LevelHelper.h"
#include "game/Modules/Utility/Persistence/PersistenceManager.h"
#include "game/Modules/Utils/DateTimeUtils.h"

namespace quorlin {
namespace {
using Json = nlohmann::json;

struct State {
    // A key that is absent has not been looked up yet; a key holding nullopt was looked up and had
    // no entry.
    std::map<std::pair<SegmentGroup, PlayerSegment>, std::optional<SegmentData>> segmentDataCache;
    AnalyticsManager::Subscription parameters;
    AnalyticsManager::Subscription customParameters;
};
State& S() { return engine::StaticState<State>::Get(); }

// Groups are written by name and segments by number, the forms that ParseSegmentGroup and
// ParsePlayerSegment read back.
void Store(const SegmentGroupData& data) {
    Json segments = Json::object();
    for (const auto& [group, list] : data.Segments) {
        Json entries = Json::array();
        for (const SegmentData& d : list)
            entries.push_back(
                {{"Segment", static_cast<int>(d.Segment)}, {"Level", d.Level}, {"StartTime", d.StartTime}});
        segments[SegmentGroupName(group)] = std::move(entries);
    }
    PersistenceManager::Set(SegmentationHelper::PersistedTypes::PlayerSegmentData,
                            Json{{"Segments", std::move(segments)}}.dump());
}

// Absent and null give the fallback, but a value of another type throws, even 3.0, which the JSON
// library holds as floating point. GetSegmentData catches this for the single entry.
int IntMember(const Json& entry, const char* name, int fallback) {
    if (!entry.contains(name) || entry[name].is_null()) return fallback;
    if (!entry[name].is_number_integer()) throw std::runtime_error(std::string(name) + " is not a whole number");
    return entry[name].get<int>();
}

SegmentData ReadEntry(const Json& entry) {
    if (!entry.is_object()) throw std::runtime_error("a segment entry is not an object");
    SegmentData data;
    const int segment = IntMember(entry, "Segment", static_cast<int>(data.Segment));
    const auto parsed = ParsePlayerSegment(segment);
    if (!parsed) throw std::runtime_error(fmt::format("{} is not a player segment", segment));
    data.Segment = *parsed;
    data.Level = IntMember(entry, "Level", 0);
    data.StartTime = IntMember(entry, "StartTime", 0);
    return data;
}

void AddParameters(ParameterDictionary& parameters) {
    // TryAdd leaves a segment_data value alone that the event already carries.
    parameters.TryAdd("segment_data", SegmentationHelper::ParseSegmentationDataToString());
}

void AddCustomParameters(ParameterDictionary& parameters) {
    // Walks SegmentGroupValues, so Cohort and eCPM add nothing; a paying player gets segment_IAP =
    // "Payer".
    for (const auto& [group, segments] : SegmentationHelper::SegmentGroupValues())
        parameters.TryAdd(fmt::format("segment_{0}", SegmentGroupName(group)),
                          PlayerSegmentName(SegmentationHelper::GetPlayerSegment(group).Segment));
}
}  // namespace

// The names are both the JSON keys of the stored history and part of the event parameter names, so
// a rename affects old saves as well as reports.
const char* SegmentGroupName(SegmentGroup group) {
    switch (group) {
        case SegmentGroup::Cohort: return "Cohort";
        case SegmentGroup::IAP: return "IAP";
        case SegmentGroup::WinStreak: return "WinStreak";
        case SegmentGroup::eCPM: return "eCPM";
    }
    return "";
}

const char* PlayerSegmentName(PlayerSegment segment) {
    switch (segment) {
        case PlayerSegment::NonPayer: return "NonPayer";
        case PlayerSegment::Payer: return "Payer";
        case PlayerSegment::BeforeWinStreak: return "BeforeWinStreak";
        case PlayerSegment::WinStreak: return "WinStreak";
    }
    return "";
}

std::optional<SegmentGroup> ParseSegmentGroup(const std::string& name) {
    // A group left out of this list is skipped with a warning when the history is read, and the
    // next update then stores the history without it.
    for (SegmentGroup g : {SegmentGroup::Cohort, SegmentGroup::IAP, SegmentGroup::WinStreak, SegmentGroup::eCPM})
        if (name == SegmentGroupName(g)) return g;
    return std::nullopt;
}

std::optional<PlayerSegment> ParsePlayerSegment(int value) {
    // A plain range test, which relies on the enumerators from NonPayer to WinStreak having no
    // gaps.
    if (value < static_cast<int>(PlayerSegment::NonPayer) || value > static_cast<int>(PlayerSegment::WinStreak))
        return std::nullopt;
    return static_cast<PlayerSegment>(value);
}

// A segment's position in its inner list is the number sent in segment_data, so reordering the
// groups or segments changes the meaning of that string.
const std::vector<std::pair<SegmentGroup, std::vector<PlayerSegment>>>& SegmentationHelper::SegmentGroupValues() {
    static const std::vector<std::pair<SegmentGroup, std::vector<PlayerSegment>>> values{
        {SegmentGroup::IAP, {PlayerSegment::NonPayer, PlayerSegment::Payer}},
        {SegmentGroup::WinStreak, {PlayerSegment::BeforeWinStreak, PlayerSegment::WinStreak}},
    };
    return values;
}

PlayerSegment SegmentationHelper::DefaultValue(SegmentGroup group) {
    return group == SegmentGroup::WinStreak ? PlayerSegment::BeforeWinStreak : PlayerSegment::NonPayer;
}

void SegmentationHelper::RegisterToGameEventHub() {
    S().parameters = AnalyticsManager::GatherAnyEventParameters(&AddParameters);
    S().customParameters = AnalyticsManager::GatherAnyEventCustomParameters(&AddCustomParameters);
}

SegmentData SegmentationHelper::GetPlayerSegment(SegmentGroup group) {
    const SegmentGroupData data = GetSegmentData();
    auto it = data.Segments.find(group);
    // The empty test is needed besides the find: GetSegmentData creates a group even when none of
    // its entries could be read.
    if (it == data.Segments.end() || it->second.empty()) return SegmentData{DefaultValue(group), 0, 0};
    return it->second.back();
}

void SegmentationHelper::UpdateSegmentGroupData(SegmentGroup segmentGroup, PlayerSegment segment, int level, int time) {
    SegmentGroupData data = GetSegmentData();
    const SegmentData entry{segment, level, time};
    data.Segments[segmentGroup].push_back(entry);
    // An earlier TryGetSegmentDataForUser may have cached "none" for this pair; without this line
    // it would go on answering false.
    S().segmentDataCache[{segmentGroup, segment}] = entry;
    Store(data);
}

// Damage costs as little as possible: unreadable text gives an empty history, an unknown group is
// skipped, a bad entry is dropped alone. UpdateSegmentGroupData writes this result back, so
// whatever was left out here then disappears from the store.
SegmentGroupData SegmentationHelper::GetSegmentData() {
    SegmentGroupData data;
    const std::string text = PersistenceManager::Get(PersistedTypes::PlayerSegmentData).value_or("");
    if (text.empty()) return data;
    std::string error;
    const auto parsed = engine::JsonReader::Parse(text, error);
    if (!parsed || !parsed->is_object()) {
        engine::Log::Error("Unknown error: the stored player segments are not a JSON object");
        return data;
    }
    const Json& doc = *parsed;
    if (!doc.contains("Segments") || !doc["Segments"].is_object()) return data;
    for (const auto& [name, list] : doc["Segments"].items()) {
        const auto group = ParseSegmentGroup(name);
        if (!group || !list.is_array()) {
            engine::Log::Warning("JSON parse error: " + name + " is not a segment group with a list");
            continue;
        }
        auto& entries = data.Segments[*group];
        for (const Json& entry : list) {
            // The try sits inside the loop so that the entries after a bad one are still read.
            try {
                entries.push_back(ReadEntry(entry));
            } catch (const std::exception& e) {
                engine::Log::Warning(std::string("JSON parse error: ") + e.what());
            }
        }
    }
    return data;
}

bool SegmentationHelper::TryGetSegmentDataForUser(SegmentGroup group, PlayerSegment segment, SegmentData& data) {
    auto& cache = S().segmentDataCache;
    const auto key = std::make_pair(group, segment);
    auto cached = cache.find(key);
    if (cached == cache.end()) {
        std::optional<SegmentData> first;
        const SegmentGroupData all = GetSegmentData();
        if (auto it = all.Segments.find(group); it != all.Segments.end()) {
            auto match = std::find_if(it->second.begin(), it->second.end(),
                                      [&](const SegmentData& d) { return d.Segment == segment; });
            if (match != it->second.end()) first = *match;
        }
        // Misses are cached too, which spares parsing the history again for a segment the player
        // has not had.
        cached = cache.emplace(key, first).first;
    }
    // On false, data keeps what the caller had in it.
    if (!cached->second) return false;
    data = *cached->second;
    return true;
}

std::vector<SegmentData> SegmentationHelper::GetPlayerSegmentList(SegmentGroup group) {
    // The default comes first, so the list is never empty: one stored Payer entry gives NonPayer,
    // Payer.
    std::vector<SegmentData> list{SegmentData{DefaultValue(group), 0, 0}};
    const SegmentGroupData data = GetSegmentData();
    if (auto it = data.Segments.find(group); it != data.Segments.end())
        list.insert(list.end(), it->second.begin(), it->second.end());
    return list;
}

PlayerSegment SegmentationHelper::IAPSegment() { return GetPlayerSegment(SegmentGroup::IAP).Segment; }
PlayerSegment SegmentationHelper::WinStreakSegment() { return GetPlayerSegment(SegmentGroup::WinStreak).Segment; }

void SegmentationHelper::BecomePayer() {
    UpdateSegmentGroupData(SegmentGroup::IAP, PlayerSegment::Payer, LevelHelper::GetLevelIndex(),
                           DateTimeUtils::GetSecondsSinceEpochUTC());
}

void SegmentationHelper::BecomeNonPayer() {
    // The tracker's records are emptied along with the change of segment; earlier Payer entries
    // stay in the history, and the new last entry decides the current segment.
    PersistenceManager::Set(LTVTracker::PersistenceTypes::iapRecords, "[]");
    UpdateSegmentGroupData(SegmentGroup::IAP, PlayerSegment::NonPayer, LevelHelper::GetLevelIndex(),
                           DateTimeUtils::GetSecondsSinceEpochUTC());
}

// Writes one position per group, each followed by a comma. A payer outside a win streak has
// position 1 in IAP and 0 in WinStreak, which gives "1,0,-1,"; a player without history gives
// "0,0,-1,".
std::string SegmentationHelper::ParseSegmentationDataToString() {
    std::string text;
    for (const auto& [group, segments] : SegmentGroupValues()) {
        const PlayerSegment current = GetPlayerSegment(group).Segment;
        auto it = std::find(segments.begin(), segments.end(), current);
        // -1 marks a segment that does not belong to the group, which can occur because reading
        // checks the segment number but not whether it fits its group.
        const int index = it == segments.end() ? -1 : static_cast<int>(it - segments.begin());
        text += std::to_string(index) + ",";
    }
    // The last field is a constant and does not depend on the player.
    return text + "-1,";
}

void SegmentationHelper::DebugSegmentationData() { engine::Log::Info(ParseSegmentationDataToString()); }

}  // namespace quorlin
