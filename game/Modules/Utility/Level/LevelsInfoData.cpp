/*
 * Turns the text of a levels index into a checked LevelsInfoData. Parse goes from the outside in:
 * the JSON object, the two level numbers, the row count, then each row with its type and rewards.
 * The first failure ends it with nullopt and a message, so a caller never gets a partly filled
 * index.
 */
#include "game/Modules/Utility/Level/LevelsInfoData.h"

#include "engine/JsonReader.h"

namespace quorlin {
namespace {
// Thousands of levels stay far below this; the rows nest three deep.
constexpr engine::JsonLimits kLimits{8u << 20, 8};
}  // namespace

std::optional<LevelsInfoData> LevelsInfoData::Parse(const std::string& text, std::string& error) {
    const auto j = engine::JsonReader::Parse(text, error, kLimits);
    if (!j || !j->is_object()) {
        // The parser's own message is appended when there is one; text that parses to something
        // other than an object may leave it empty.
        error = "the levels index is not a JSON object" + (error.empty() ? std::string() : ": " + error);
        return std::nullopt;
    }
    LevelsInfoData data;
    engine::JsonReader read;
    read.Required(*j, "LoopStartLevel", data.LoopStartLevel);
    read.Required(*j, "LevelCount", data.LevelCount);
    if (!read.Ok()) {
        error = read.Error();
        return std::nullopt;
    }
    // The two comparisons together also force LevelCount to be at least 1. With LevelCount 10, a
    // LoopStartLevel of 1 or 10 passes, 0 or 11 fails.
    if (data.LoopStartLevel < 1 || data.LoopStartLevel > data.LevelCount) {
        error = "LoopStartLevel " + std::to_string(data.LoopStartLevel) + " is not between 1 and LevelCount " +
                std::to_string(data.LevelCount);
        return std::nullopt;
    }
    const nlohmann::json* rowList = read.Array(*j, "LevelsInfo", true);
    if (!rowList) {
        error = read.Error();
        return std::nullopt;
    }
    const auto& rows = *rowList;
    // The cast to an unsigned type cannot wrap, because the range check above has ruled out a
    // negative LevelCount. Surplus rows are accepted, but they are checked and kept like the
    // others.
    if (rows.size() < static_cast<size_t>(data.LevelCount)) {
        error = "LevelsInfo has " + std::to_string(rows.size()) + " rows for " + std::to_string(data.LevelCount) +
                " levels";
        return std::nullopt;
    }
    for (size_t k = 0; k < rows.size(); ++k) {
        const auto& row = rows[k];
        // Messages count rows from 1, so index 0 is reported as row 1.
        const std::string where = "row " + std::to_string(k + 1) + " of LevelsInfo";
        LevelInfo info;
        int type = 0;
        if (!read.Required(row, "level_index", info.level_index) || !read.Required(row, "level_type", type) ||
            !read.Optional(row, "stage_count", info.stage_count)) {
            error = where + ": " + read.Error();
            return std::nullopt;
        }
        // The number is checked before the cast to LevelType. SurvivorMode is the upper bound, so
        // an enumerator with a higher value needs this line changed too.
        if (type < 0 || type > static_cast<int>(LevelType::SurvivorMode)) {
            error = where + " has the unknown level_type " + std::to_string(type);
            return std::nullopt;
        }
        info.level_type = static_cast<LevelType>(type);
        const nlohmann::json* rewards = read.Array(row, "reward_data", true);
        if (!rewards || rewards->empty()) {
            error = where + " has no reward";
            return std::nullopt;
        }
        for (const auto& r : *rewards) {
            auto reward = RewardData::FromJson(r);
            if (!reward) {
                error = where + " has an invalid reward";
                return std::nullopt;
            }
            info.reward_data.push_back(*reward);
        }
        data.LevelsInfo.push_back(std::move(info));
    }
    // This part is optional: when it is absent or not an object, the empty object from the default
    // stays and the index is still accepted.
    if (const auto it = j->find("ElementOpenLevels"); it != j->end() && it->is_object()) data.ElementOpenLevels = *it;
    return data;
}

}  // namespace quorlin
