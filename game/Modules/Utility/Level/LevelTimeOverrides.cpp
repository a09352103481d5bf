/*
 * Reads a configured list of level times and decides whether a configuration text may be used.
 * Read fills the list from parsed JSON, while TryValidate runs the text through ReadText into a
 * scratch object and then checks the numbers entry by entry, so validating never alters the object
 * it is called on.
 */
#include "game/Modules/Utility/Level/LevelTimeOverrides.h"

#include "engine/JsonReader.h"
#include "engine/Log.h"

namespace quorlin {

bool LevelTimeOverrides::Read(const nlohmann::json& j, std::string& error) {
    engine::JsonReader read;
    levelTimeOverrides.clear();
    if (const nlohmann::json* list = read.Array(j, "levelTimeOverrides", true)) {
        for (const auto& entry : *list) {
            LevelTimeOverride item;
            // The first incomplete entry ends the reading. Entries before it stay in the list, so
            // the list counts only when Read returned true.
            if (!read.Required(entry, "level", item.level) || !read.Required(entry, "levelTime", item.levelTime)) break;
            levelTimeOverrides.push_back(item);
        }
    }
    error = read.Error();
    return read.Ok();
}

bool LevelTimeOverrides::TryValidate(const std::string& text, bool debuggingEnabled) const {
    LevelTimeOverrides data;
    std::string error;
    if (!data.ReadText(text, error)) {
        // This compares the reader's exact wording: a text without the list is refused silently.
        if (debuggingEnabled && error != "\"levelTimeOverrides\" is missing")
            engine::Log::Error("Failed to parse LevelTimeOverrides: " + error);
        return false;
    }
    for (const auto& entry : data.levelTimeOverrides) {
        const char* failure = entry.level <= 0       ? "Failed to parse LevelTimeOverrides: Level is less than 0"
                              : entry.levelTime <= 0 ? "Failed to parse LevelTimeOverrides: LevelTime is less than 0"
                                                     : nullptr;
        if (failure) {
            if (debuggingEnabled) engine::Log::Error(failure);
            return false;
        }
    }
    return true;
}

}  // namespace quorlin
