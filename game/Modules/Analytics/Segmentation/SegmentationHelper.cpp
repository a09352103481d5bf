/*
 * Keeps the segment history as one JSON text in the persistence store and has no cache, so a
 * lookup parses the whole text. An update reads the history, appends one entry and writes
 * everything back. It therefore writes just what the reader accepted: entries that were skipped as
 * unreadable are gone from the store after the next update.
 */
#include "game/Modules/Analytics/Segmentation/SegmentationHelper.h"

#include <nlohmann/json.hpp>
#include <string>

#include "engine/Log.h"
#include "game/Modules/Utility/Persistence/PersistenceManager.h"

namespace quorlin {
namespace {
const PersistedItem<std::optional<std::string>> kPlayerSegmentData{"PlayerSegmentData", std::nullopt};

// These names are the JSON keys for reading and writing; changing one cuts its group off from the
// history already stored.
const char* GroupName(SegmentGroup group) {
    switch (group) {
        case SegmentGroup::Cohort: return "Cohort";
        case SegmentGroup::IAP: return "IAP";
        case SegmentGroup::WinStreak: return "WinStreak";
        case SegmentGroup::eCPM: return "eCPM";
    }
    return "";
}

// The reader looks up these groups alone, so a group missing here would be written but not read
// back.
constexpr SegmentGroup kGroups[] = {SegmentGroup::Cohort, SegmentGroup::IAP, SegmentGroup::WinStreak,
                                    SegmentGroup::eCPM};

PlayerSegment DefaultSegment(SegmentGroup group) {
    return group == SegmentGroup::WinStreak ? PlayerSegment::BeforeWinStreak : PlayerSegment::NonPayer;
}

// The range of PlayerSegment. It is tested in 64 bits before the value is narrowed to int, so
// 4294967298 is rejected instead of turning into 2.
bool IsSegment(int64_t v) { return v >= 2 && v <= 5; }
}  // namespace

std::map<SegmentGroup, std::vector<SegmentData>> SegmentationHelper::GetSegmentData() {
    std::map<SegmentGroup, std::vector<SegmentData>> history;
    const auto text = PersistenceManager::Get(kPlayerSegmentData);
    if (!text || text->empty()) return history;
    // With exceptions turned off, malformed text gives a discarded value, which fails the
    // is_object test below.
    const auto json = nlohmann::json::parse(*text, nullptr, false);
    if (!json.is_object() || !json.contains("Segments") || !json["Segments"].is_object()) {
        engine::Log::Error("Unknown error: the player segment history cannot be read");
        return history;
    }
    for (SegmentGroup group : kGroups) {
        const auto& segments = json["Segments"];
        // The contains test must come first: indexing a const JSON object with an absent key is
        // undefined.
        if (!segments.contains(GroupName(group)) || !segments[GroupName(group)].is_array()) continue;
        for (const auto& e : segments[GroupName(group)]) {
            if (!e.is_object() || !e.contains("Segment") || !e["Segment"].is_number_integer() ||
                !IsSegment(e["Segment"].get<int64_t>())) {
                engine::Log::Warning("JSON parse error: a segment entry is not a segment: " + e.dump());
                continue;
            }
            SegmentData data;
            data.Segment = static_cast<PlayerSegment>(e["Segment"].get<int>());
            // A missing or non-integer Level or StartTime stays 0 and the entry is still kept.
            if (e.contains("Level") && e["Level"].is_number_integer()) data.Level = e["Level"].get<int>();
            if (e.contains("StartTime") && e["StartTime"].is_number_integer())
                data.StartTime = e["StartTime"].get<int>();
            // The group is created with its first accepted entry, so a list without a valid entry
            // leaves no group in the map.
            history[group].push_back(data);
        }
    }
    return history;
}

SegmentData SegmentationHelper::GetPlayerSegment(SegmentGroup group) {
    const auto history = GetSegmentData();
    const auto it = history.find(group);
    if (it == history.end() || it->second.empty()) return {DefaultSegment(group), 0, 0};
    return it->second.back();
}

void SegmentationHelper::UpdateSegmentGroupData(SegmentGroup group, PlayerSegment segment, int level, int time) {
    auto history = GetSegmentData();
    history[group].push_back({segment, level, time});
    nlohmann::json segments = nlohmann::json::object();
    for (const auto& [g, entries] : history) {
        nlohmann::json list = nlohmann::json::array();
        for (const SegmentData& e : entries)
            list.push_back({{"Segment", static_cast<int>(e.Segment)}, {"Level", e.Level}, {"StartTime", e.StartTime}});
        segments[GroupName(g)] = std::move(list);
    }
    PersistenceManager::Set(kPlayerSegmentData, nlohmann::json{{"Segments", segments}}.dump());
}

}  // namespace quorlin
