/*
 * Turns the JSON text of a win-streak table into a checked struct, or into nothing plus an error
 * text. One reader carries its failure state through the whole parse: the loops and later sections
 * test it and stop, and the single exit at the end hands its message to the caller. A half-filled
 * struct is dropped there, so callers see a whole table or none. Messages name the place by path,
 * such as "stageRewards[1].Items[0]".
 */
#include "game/Modules/Feature/WinStreakPreBooster/WinStreakPreBoosterEventData.h"

#include "engine/JsonReader.h"

namespace quorlin {
namespace {
// Reads into a plain int first, so a number outside the enum is refused before it can reach `out`.
// On failure `out` keeps what it held, which looks like a valid type; the reader's state tells the
// two apart.
bool ReadType(engine::JsonReader& read, const nlohmann::json& object, const std::string& where, PreBoosterType& out) {
    int value = 0;
    if (!read.Required(object, "PreBoosterType", value)) return false;
    const auto type = PreBoosterTypeFromInt(value);
    if (!type) return read.Fail(where + " \"PreBoosterType\" " + std::to_string(value) + " is no pre-booster");
    out = *type;
    return true;
}
}  // namespace

std::optional<WinStreakPreBoosterEventData> WinStreakPreBoosterEventData::Parse(const std::string& text,
                                                                                std::string& error) {
    const auto json = engine::JsonReader::Parse(text, error);
    if (!json) return std::nullopt;
    if (!json->is_object()) {
        error = "not a JSON object";
        return std::nullopt;
    }
    WinStreakPreBoosterEventData data;
    engine::JsonReader read;
    read.Required(*json, "maxProgressCount", data.maxProgressCount);
    if (read.Ok() && data.maxProgressCount < 0) read.Fail("\"maxProgressCount\" must not be negative");
    if (const nlohmann::json* stages = read.Ok() ? read.Array(*json, "stageRewards", true) : nullptr) {
        for (size_t k = 0; k < stages->size() && read.Ok(); ++k) {
            const nlohmann::json& stage = (*stages)[k];
            const std::string where = "stageRewards[" + std::to_string(k) + "]";
            if (!stage.is_object()) {
                read.Fail(where + " is not an object");
                break;
            }
            WinStreakPreBoosterStageReward reward;
            const nlohmann::json* items = read.Array(stage, "Items", true);
            // The pointer is null when "Items" could not be read, and the loop is then skipped.
            // The stage is still pushed below, but the failed reader discards the whole table at
            // the end.
            for (size_t i = 0; items && i < items->size() && read.Ok(); ++i) {
                const nlohmann::json& entry = (*items)[i];
                const std::string at = where + ".Items[" + std::to_string(i) + "]";
                if (!entry.is_object()) {
                    read.Fail(at + " is not an object");
                    break;
                }
                WinStreakPreBoosterStageRewardItem item;
                read.Required(entry, "PreBoosterCount", item.PreBoosterCount);
                if (read.Ok() && item.PreBoosterCount < 0) read.Fail(at + " \"PreBoosterCount\" must not be negative");
                if (read.Ok()) ReadType(read, entry, at, item.PreBoosterType);
                reward.Items.push_back(item);
            }
            // Stages are addressed by position, so one with an empty "Items" list is kept: it
            // grants nothing, yet counts as a stage and leaves the index of those after it
            // unchanged.
            data.stageRewards.push_back(std::move(reward));
        }
    }
    if (const nlohmann::json* prefabs = read.Ok() ? read.Array(*json, "preBoosterPrefabs", false) : nullptr) {
        for (size_t i = 0; i < prefabs->size() && read.Ok(); ++i) {
            const nlohmann::json& entry = (*prefabs)[i];
            const std::string at = "preBoosterPrefabs[" + std::to_string(i) + "]";
            if (!entry.is_object()) {
                read.Fail(at + " is not an object");
                break;
            }
            WinStreakPreBoosterInGameObject prefab;
            ReadType(read, entry, at, prefab.PreBoosterType);
            read.Required(entry, "PreBoosterInGameVisual", prefab.PreBoosterInGameVisual);
            data.preBoosterPrefabs.push_back(std::move(prefab));
        }
    }
    if (!read.Ok()) {
        error = read.Error();
        return std::nullopt;
    }
    return data;
}

}  // namespace quorlin
