/*
 * Read turns JSON into the list of time limits, while TryValidate parses a text into a separate
 * object and tests its values, leaving the object it is called on unchanged.
 */
#include "game/Modules/Feature/SeasonalEvent/SeasonalEventLevelData.h"

#include "engine/JsonReader.h"
#include "engine/Log.h"

namespace quorlin {

// The list is cleared first, so reading twice does not append. Reading stops at the first bad
// entry and keeps those before it, so a failed read can leave a partial list.
bool SeasonalEventLevelData::Read(const nlohmann::json& j, std::string& error) {
    engine::JsonReader read;
    LevelData.clear();
    if (const nlohmann::json* list = read.Array(j, "LevelData", true)) {
        for (const auto& entry : *list) {
            // Qualified because the member LevelData hides the type of the same name here.
            quorlin::LevelData item;
            if (!read.Required(entry, "Level", item.Level) || !read.Required(entry, "Duration", item.Duration)) break;
            LevelData.push_back(item);
        }
    }
    error = read.Error();
    return read.Ok();
}

bool SeasonalEventLevelData::TryValidate(const std::string& text, bool debuggingEnabled) const {
    SeasonalEventLevelData data;
    std::string error;
    if (!data.ReadText(text, error)) {
        if (debuggingEnabled) engine::Log::Error("Failed to parse SeasonalEventLevelData: " + error);
        return false;
    }
    for (const auto& entry : data.LevelData) {
        const char* failure = entry.Level <= 0      ? "Failed to parse SeasonalEventLevelData: Level is not above 0"
                              : entry.Duration <= 0 ? "Failed to parse SeasonalEventLevelData: Duration is not above 0"
                                                    : nullptr;
        if (failure) {
            if (debuggingEnabled) engine::Log::Error(failure);
            return false;
        }
    }
    return true;
}

}  // namespace quorlin
