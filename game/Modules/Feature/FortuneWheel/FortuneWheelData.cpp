/*
 * Turns the wheel's JSON text into a checked record, or into no record and a reason. Parse reads
 * the two result sequences and their counts, then the segments one by one, and last checks the
 * rules that need both: ids matching positions and results naming segments on the wheel. It stops
 * at the first problem, so `error` describes one fault at a time, and a partly filled record never
 * leaves it.
 */
#include "game/Modules/Feature/FortuneWheel/FortuneWheelData.h"

#include <nlohmann/json.hpp>

namespace quorlin {
namespace {

// Appends to `out`, so the caller passes an empty list. After a failure `out` may hold the entries
// before the bad one; Parse then drops the whole record.
bool ReadInts(const nlohmann::json& json, const char* key, std::vector<int>& out, std::string& error) {
    const auto it = json.find(key);
    if (it == json.end() || !it->is_array()) {
        error = std::string("\"") + key + "\" is missing or not a list";
        return false;
    }
    for (const nlohmann::json& entry : *it) {
        if (!entry.is_number_integer()) {
            error = std::string("\"") + key + "\" holds a value that is not a whole number";
            return false;
        }
        out.push_back(entry.get<int>());
    }
    return true;
}

bool ReadInt(const nlohmann::json& json, const char* key, int& out, std::string& error) {
    const auto it = json.find(key);
    if (it == json.end() || !it->is_number_integer()) {
        error = std::string("\"") + key + "\" is missing or not a whole number";
        return false;
    }
    out = it->get<int>();
    return true;
}

// The reward types a segment may carry; Parse refuses the file for any other.
bool Displayable(InventoryItemType type) {
    return type == InventoryItemType::Currency1 || type == InventoryItemType::Booster1 ||
           type == InventoryItemType::Booster2 || type == InventoryItemType::WheelSpinTicket;
}

// `name` is the key's prefix, "ticket" or "rewarded", from which the messages build the full key.
// Expects `segments` to be the count of segments shown, not of those in the file.
bool CheckSequence(const char* name, const std::vector<int>& results, int outOfLoopCount, size_t segments,
                   std::string& error) {
    if (results.empty()) {
        error = std::string("\"") + name + "Results\" is empty";
        return false;
    }
    // The test for a negative id comes first, as the cast to size_t would turn -1 into a huge
    // number.
    for (int id : results)
        if (id < 0 || static_cast<size_t>(id) >= segments) {
            error = std::string("\"") + name + "Results\" names segment " + std::to_string(id) +
                    ", which is not on the wheel";
            return false;
        }
    // The looping part must hold at least one entry: its length divides.
    if (outOfLoopCount < 0 || static_cast<size_t>(outOfLoopCount) >= results.size()) {
        // With 5 results, a count of 2 loops over the last 3 and a count of 4 over the last one; a
        // count of 5 would leave 0 and ends here.
        error = std::string("\"") + name + "OutOfLoopCount\" " + std::to_string(outOfLoopCount) +
                " leaves no entry to loop in " + std::to_string(results.size());
        return false;
    }
    return true;
}

}  // namespace

std::optional<FortuneWheelData> FortuneWheelData::Parse(const std::string& text, std::string& error) {
    // With exceptions turned off, malformed text gives a discarded value, which is not an object,
    // so the next check catches it along with valid JSON of another kind.
    const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    if (!json.is_object()) {
        error = "not a JSON object";
        return std::nullopt;
    }
    FortuneWheelData wheel;
    if (!ReadInts(json, "ticketResults", wheel.ticketResults, error) ||
        !ReadInt(json, "ticketOutOfLoopCount", wheel.ticketOutOfLoopCount, error) ||
        !ReadInts(json, "rewardedResults", wheel.rewardedResults, error) ||
        !ReadInt(json, "rewardedOutOfLoopCount", wheel.rewardedOutOfLoopCount, error))
        return std::nullopt;
    const auto segments = json.find("data");
    if (segments == json.end() || !segments->is_array()) {
        error = "\"data\" is missing or not a list";
        return std::nullopt;
    }
    for (const nlohmann::json& entry : *segments) {
        FortuneWheelItemData item;
        if (!entry.is_object() || !ReadInt(entry, "id", item.id, error)) {
            // Replaces the reason ReadInt gave with one that tells the segment's place; the list's
            // size so far is the index of the entry being read.
            error = "segment " + std::to_string(wheel.data.size()) + " has no whole-number \"id\"";
            return std::nullopt;
        }
        const auto reward = entry.find("reward");
        const std::optional<RewardData> parsed = reward != entry.end() ? RewardData::FromJson(*reward) : std::nullopt;
        // The missing reward is tested first, so the type and amount are read from a parsed one.
        if (!parsed || !Displayable(parsed->Type) || parsed->Amount < 1) {
            error = "segment " + std::to_string(item.id) +
                    " has no reward of coins, a swap, a teleport or wheel tickets of at least 1";
            return std::nullopt;
        }
        item.reward = *parsed;
        wheel.data.push_back(item);
    }
    if (wheel.data.size() < static_cast<size_t>(SegmentCount)) {
        error = "\"data\" holds " + std::to_string(wheel.data.size()) + " segments, fewer than " +
                std::to_string(SegmentCount);
        return std::nullopt;
    }
    // Ids must equal positions because spins use them as indexes. This also rules out gaps and
    // duplicates: ids 0, 1, 1 fail at segment 2, which has id 1.
    for (size_t i = 0; i < wheel.data.size(); ++i)
        if (wheel.data[i].id != static_cast<int>(i)) {
            error = "segment " + std::to_string(i) + " has id " + std::to_string(wheel.data[i].id);
            return std::nullopt;
        }
    // The wheel shows the first 8 segments: a spin can only land on those.
    const size_t shown = static_cast<size_t>(SegmentCount);
    // A file with 10 segments passes the size check, yet a result of 8 or 9 is refused here.
    if (!CheckSequence("ticket", wheel.ticketResults, wheel.ticketOutOfLoopCount, shown, error) ||
        !CheckSequence("rewarded", wheel.rewardedResults, wheel.rewardedOutOfLoopCount, shown, error))
        return std::nullopt;
    return wheel;
}

}  // namespace quorlin
