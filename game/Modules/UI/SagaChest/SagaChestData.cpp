/*
 * Turns the text of a chest table into a SagaChestData, with two degrees of strictness. A fault in
 * the frame (no object, no loop numbers, no "data" list) rejects the table and fills the error,
 * while a fault in one chest costs that chest and adds a warning. The chests keep the order of the
 * text, and duplicate levels are not looked for here.
 */
#include "game/Modules/UI/SagaChest/SagaChestData.h"

#include <nlohmann/json.hpp>

namespace quorlin {
namespace {
bool ReadRewards(const nlohmann::json& entry, const char* key, std::vector<RewardData>& out) {
    const auto it = entry.find(key);
    // A missing list counts as an empty one, so a chest may leave out either kind of reward. A
    // failure further on can leave some rewards in the output; Parse then drops the whole chest.
    if (it == entry.end()) return true;
    if (!it->is_array()) return false;
    for (const auto& value : *it) {
        const auto reward = RewardData::FromJson(value);
        if (!reward || reward->Amount < 0) return false;
        out.push_back(*reward);
    }
    return true;
}

bool ReadInt(const nlohmann::json& json, const char* key, int& out) {
    const auto it = json.find(key);
    if (it == json.end() || !it->is_number_integer()) return false;
    const int64_t v = it->get<int64_t>();
    // The range is checked on the 64-bit value, before the cast to int could cut it.
    if (v < -1'000'000'000 || v > 1'000'000'000) return false;
    out = static_cast<int>(v);
    return true;
}
}  // namespace

std::optional<SagaChestData> SagaChestData::Parse(const std::string& text, std::string& error,
                                                  std::vector<std::string>& warnings) {
    // With exceptions turned off, broken text yields a discarded value, which is no object and so
    // fails the next check.
    const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    if (!json.is_object()) {
        error = "not a JSON object";
        return std::nullopt;
    }
    SagaChestData table;
    if (!ReadInt(json, "loopStart", table.loopStart) || !ReadInt(json, "interval", table.interval)) {
        error = "\"loopStart\" and \"interval\" must be whole numbers";
        return std::nullopt;
    }
    const auto items = json.find("data");
    if (items == json.end() || !items->is_array()) {
        error = "no \"data\" list";
        return std::nullopt;
    }
    for (size_t i = 0; i < items->size(); ++i) {
        const nlohmann::json& entry = (*items)[i];
        SagaChestItemData chest;
        if (!entry.is_object() || !ReadInt(entry, "level", chest.level) ||
            !ReadRewards(entry, "free_rewards", chest.free_rewards) ||
            !ReadRewards(entry, "ad_rewards", chest.ad_rewards)) {
            warnings.push_back("entry " + std::to_string(i) + " is not a chest (a level and two reward lists)");
            continue;
        }
        table.data.push_back(std::move(chest));
    }
    return table;
}

}  // namespace quorlin
