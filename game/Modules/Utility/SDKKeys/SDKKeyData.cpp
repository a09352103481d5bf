/*
 * Turns the key resource's JSON text into a container, all or nothing: the first bad item ends the
 * reading, and the items before it are dropped with the container.
 */
#include "game/Modules/Utility/SDKKeys/SDKKeyData.h"

#include "engine/JsonReader.h"

namespace quorlin {

std::optional<SDKKeyDataContainer> SDKKeyDataContainer::FromJson(const std::string& text, std::string* error) {
    std::string reason;
    const auto doc = engine::JsonReader::Parse(text, reason);
    if (!doc || !doc->is_object()) {
        if (error) *error = "not a JSON object";
        return std::nullopt;
    }
    SDKKeyDataContainer container;
    engine::JsonReader read;
    const nlohmann::json* items = read.Array(*doc, "Items", false);
    if (!read.Ok()) {
        if (error) *error = read.Error();
        return std::nullopt;
    }
    // An object without "Items" is no failure: it gives an empty container.
    if (!items) return container;
    for (const auto& item : *items) {
        if (!item.is_object()) {
            if (error) *error = "an item of \"Items\" is not an object";
            return std::nullopt;
        }
        SDKKeyData data;
        read.Optional(item, "key", data.key);
        read.Optional(item, "hasAndroidValue", data.hasAndroidValue);
        read.Optional(item, "hasIosValue", data.hasIosValue);
        read.Optional(item, "androidValue", data.androidValue);
        read.Optional(item, "iosValue", data.iosValue);
        // One reader serves all items, so the check stands inside the loop and stops at the item
        // that caused the error, before it is added.
        if (!read.Ok()) {
            if (error) *error = read.Error();
            return std::nullopt;
        }
        container.Items.push_back(std::move(data));
    }
    return container;
}

}  // namespace quorlin
