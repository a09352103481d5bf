/*
 * Turns the text of a built-in file into items, with two grades of failure. A text that does not
 * parse or has no "Configs" array gives no container at all, while a bad entry is logged and left
 * out and the rest keep their file order.
 */
#include "game/Modules/Utility/Config/ConfigContainer.h"

#include "engine/JsonReader.h"
#include "engine/Log.h"

namespace quorlin {

std::optional<ConfigContainer> ConfigContainer::Parse(const std::string& text, const std::string& resourceName) {
    std::string error;
    const auto json = engine::JsonReader::Parse(text, error);
    engine::JsonReader read;
    // The parser fills error and the reader keeps its own, so the log below picks the reason by
    // which of them failed.
    const nlohmann::json* items = json ? read.Array(*json, "Configs", true) : nullptr;
    if (!items) {
        engine::Log::Error("Config resource " + resourceName +
                           " is not a configuration file: " + (json ? read.Error() : error));
        return std::nullopt;
    }
    ConfigContainer container;
    for (size_t index = 0; index < items->size(); ++index) {
        const nlohmann::json& entry = (*items)[index];
        engine::JsonReader item;
        LocalConfigItem config;
        int type = 0;
        if (!item.Required(entry, "key", config.key) || !item.Required(entry, "type", type) ||
            !item.Required(entry, "value", config.value)) {
            // One broken entry must not hide the rest of the file.
            engine::Log::Error("Config resource " + resourceName + ": item " + std::to_string(index) +
                               " needs a string \"key\", an integer \"type\" and a string \"value\": " + item.Error());
            continue;
        }
        // The number is not range-checked here: a 7 is stored as it is and fails later in
        // ConfigDataValidator.
        config.type = static_cast<ConfigType>(type);
        container.Configs.push_back(std::move(config));
    }
    return container;
}

}  // namespace quorlin
