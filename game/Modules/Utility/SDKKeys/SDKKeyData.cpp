#include "game/Modules/Utility/SDKKeys/SDKKeyData.h"

#include <nlohmann/json.hpp>

#include "game/Modules/Utils/JsonField.h"

namespace quorlin {

std::optional<SDKKeyDataContainer> SDKKeyDataContainer::FromJson(const std::string& text, std::string* error) {
    const auto doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        if (error) *error = "not a JSON object";
        return std::nullopt;
    }
    SDKKeyDataContainer container;
    const auto items = doc.find("Items");
    if (items == doc.end() || items->is_null()) return container;
    if (!items->is_array()) {
        if (error) *error = "\"Items\" is not a list";
        return std::nullopt;
    }
    for (const auto& item : *items) {
        if (!item.is_object()) {
            if (error) *error = "an item of \"Items\" is not an object";
            return std::nullopt;
        }
        SDKKeyData data;
        if (!ReadJsonField(item, "key", data.key, error) ||
            !ReadJsonField(item, "hasAndroidValue", data.hasAndroidValue, error) ||
            !ReadJsonField(item, "hasIosValue", data.hasIosValue, error) ||
            !ReadJsonField(item, "androidValue", data.androidValue, error) ||
            !ReadJsonField(item, "iosValue", data.iosValue, error))
            return std::nullopt;
        container.Items.push_back(std::move(data));
    }
    return container;
}

}  // namespace quorlin
