#include "game/Modules/Utility/Level/LevelsInfoData.h"

namespace quorlin {
namespace {
bool IntField(const nlohmann::json& j, const char* key, int& out) {
    if (!j.contains(key) || !j[key].is_number_integer()) return false;
    const auto value = j[key].get<int64_t>();
    if (value < INT32_MIN || value > INT32_MAX) return false;
    out = static_cast<int>(value);
    return true;
}
}  // namespace

std::optional<LevelsInfoData> LevelsInfoData::Parse(const std::string& text, std::string& error) {
    const auto j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        error = "the levels index is not a JSON object";
        return std::nullopt;
    }
    LevelsInfoData data;
    if (!IntField(j, "LoopStartLevel", data.LoopStartLevel) || !IntField(j, "LevelCount", data.LevelCount)) {
        error = "LoopStartLevel or LevelCount is missing or not a number";
        return std::nullopt;
    }
    if (data.LoopStartLevel < 1 || data.LoopStartLevel > data.LevelCount) {
        error = "LoopStartLevel " + std::to_string(data.LoopStartLevel) + " is not between 1 and LevelCount " +
                std::to_string(data.LevelCount);
        return std::nullopt;
    }
    if (!j.contains("LevelsInfo") || !j["LevelsInfo"].is_array()) {
        error = "LevelsInfo is missing";
        return std::nullopt;
    }
    const auto& rows = j["LevelsInfo"];
    if (rows.size() < static_cast<size_t>(data.LevelCount)) {
        error = "LevelsInfo has " + std::to_string(rows.size()) + " rows for " + std::to_string(data.LevelCount) +
                " levels";
        return std::nullopt;
    }
    for (size_t k = 0; k < rows.size(); ++k) {
        const auto& row = rows[k];
        const std::string where = "row " + std::to_string(k + 1) + " of LevelsInfo";
        LevelInfo info;
        int type = 0;
        if (!row.is_object() || !IntField(row, "level_index", info.level_index) || !IntField(row, "level_type", type)) {
            error = where + " lacks level_index or level_type";
            return std::nullopt;
        }
        if (type < 0 || type > static_cast<int>(LevelType::SurvivorMode)) {
            error = where + " has the unknown level_type " + std::to_string(type);
            return std::nullopt;
        }
        info.level_type = static_cast<LevelType>(type);
        if (row.contains("stage_count") && !IntField(row, "stage_count", info.stage_count)) {
            error = where + " has a stage_count that is not a number";
            return std::nullopt;
        }
        if (!row.contains("reward_data") || !row["reward_data"].is_array() || row["reward_data"].empty()) {
            error = where + " has no reward";
            return std::nullopt;
        }
        for (const auto& r : row["reward_data"]) {
            auto reward = RewardData::FromJson(r);
            if (!reward) {
                error = where + " has an invalid reward";
                return std::nullopt;
            }
            info.reward_data.push_back(*reward);
        }
        data.LevelsInfo.push_back(std::move(info));
    }
    if (j.contains("ElementOpenLevels") && j["ElementOpenLevels"].is_object())
        data.ElementOpenLevels = j["ElementOpenLevels"];
    return data;
}

}  // namespace quorlin
