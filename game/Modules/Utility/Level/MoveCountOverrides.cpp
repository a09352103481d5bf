/*
 * Reads move limits by level name and validates the texts of three configuration keys that share
 * this one format. TryValidate parses into a scratch object through ReadText and then checks the
 * limits, leaving its own list alone.
 */
#include "game/Modules/Utility/Level/MoveCountOverrides.h"

#include "engine/JsonReader.h"
#include "engine/Log.h"

namespace quorlin {

bool MoveCountOverrides::Read(const nlohmann::json& j, std::string& error) {
    engine::JsonReader read;
    moveCountOverrides.clear();
    if (const nlohmann::json* list = read.Array(j, "moveCountOverrides", true)) {
        for (const auto& entry : *list) {
            MoveCountOverride item;
            // An incomplete entry stops the loop with the earlier entries still in the list; the
            // false result tells the caller not to use them.
            if (!read.Required(entry, "level", item.level) || !read.Required(entry, "moveCount", item.moveCount)) break;
            moveCountOverrides.push_back(std::move(item));
        }
    }
    error = read.Error();
    return read.Ok();
}

std::vector<ConfigKey> MoveCountOverrides::ConfigsToValidate() const {
    return {ConfigKey::MoveCountOverrides, ConfigKey::ChallengeModeExtremeMoveCountOverrides,
            ConfigKey::ChallengeModeNightmareMoveCountOverrides};
}

bool MoveCountOverrides::TryValidate(const std::string& text, bool debuggingEnabled) const {
    MoveCountOverrides data;
    std::string error;
    if (!data.ReadText(text, error)) {
        // {} and other shapes without the list are refused without a word.
        if (debuggingEnabled && error != "\"moveCountOverrides\" is missing")
            engine::Log::Error("Failed to parse MoveCountOverrides: " + error);
        return false;
    }
    // One bad limit refuses the whole text: limits 20, 15 and 0 fail at the third entry. An empty
    // list passes.
    for (const auto& entry : data.moveCountOverrides) {
        if (entry.moveCount <= 0) {
            if (debuggingEnabled) engine::Log::Error("Failed to parse MoveCountOverrides: MoveCount is less than 0");
            return false;
        }
    }
    return true;
}

}  // namespace quorlin
