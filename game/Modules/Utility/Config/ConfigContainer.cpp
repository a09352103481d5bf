#include "game/Modules/Utility/Config/ConfigContainer.h"

#include <nlohmann/json.hpp>

#include "engine/Log.h"

namespace quorlin {

std::optional<ConfigContainer> ConfigContainer::Parse(const std::string& text, const std::string& resourceName) {
    const auto json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded() || !json.is_object() || !json.contains("Configs") || !json["Configs"].is_array()) {
        engine::Log::Error("Config resource " + resourceName + " is not a configuration file");
        return std::nullopt;
    }
    ConfigContainer container;
    size_t index = 0;
    for (const auto& entry : json["Configs"]) {
        const bool shaped = entry.is_object() && entry.contains("key") && entry["key"].is_string() &&
                            entry.contains("type") && entry["type"].is_number_integer() && entry.contains("value") &&
                            entry["value"].is_string();
        if (!shaped) {
            // One broken entry must not hide the rest of the file.
            engine::Log::Error("Config resource " + resourceName + ": item " + std::to_string(index) +
                               " needs a string \"key\", an integer \"type\" and a string \"value\"");
        } else {
            container.Configs.push_back({entry["key"].get<std::string>(),
                                         static_cast<ConfigType>(entry["type"].get<int>()),
                                         entry["value"].get<std::string>()});
        }
        ++index;
    }
    return container;
}

}  // namespace quorlin
