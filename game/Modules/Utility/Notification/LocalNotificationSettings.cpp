/*
 * Reads three texts from a built-in JSON resource into a plain struct. Load does not report
 * failure to its caller: what could not be read is logged and stays empty.
 */
#include "game/Modules/Utility/Notification/LocalNotificationSettings.h"

#include <nlohmann/json.hpp>

#include "engine/JsonReader.h"
#include "engine/Log.h"
#include "engine/Resources.h"

namespace quorlin {

LocalNotificationSettings LocalNotificationSettings::Load() {
    LocalNotificationSettings settings;
    const auto text = engine::Resources::LoadText("LocalNotificationSettings");
    std::string error;
    const auto parsed = engine::JsonReader::Parse(text.value_or(""), error);
    if (!parsed || !parsed->is_object()) {
        engine::Log::Error("[notifications] the resource \"LocalNotificationSettings\" is missing or not an object");
        return settings;
    }
    const nlohmann::json& doc = *parsed;
    // Each key stands alone: one that is absent or not a string is logged and leaves its field
    // empty, while the others are still filled.
    auto read = [&](const char* key, std::string& field) {
        if (doc.contains(key) && doc[key].is_string())
            field = doc[key].get<std::string>();
        else
            engine::Log::Error(std::string("[notifications] \"LocalNotificationSettings\" has no text \"") + key +
                               "\"");
    };
    read("icon", settings.icon);
    read("name", settings.name);
    read("description", settings.description);
    return settings;
}

}  // namespace quorlin
