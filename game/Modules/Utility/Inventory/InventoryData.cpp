/*
 * Turns the JSON text of the item resource into a list of typed entries. Load fetches the text and
 * hands it to Parse, which checks the outer shape once and then each entry on its own, so one bad
 * entry costs only itself. ReadSlot resolves the analytics slot from either a number or a name.
 */
#include "game/Modules/Utility/Inventory/InventoryData.h"

#include <nlohmann/json.hpp>

#include "engine/Log.h"
#include "engine/Resources.h"
#include "game/Modules/Utility/Inventory/InventoryItemType.h"

namespace quorlin {
namespace {
// On failure `out` is left untouched, so the caller's default slot stays in place.
bool ReadSlot(const nlohmann::json& value, AnalyticsMappingEnum& out) {
    if (value.is_number_integer()) {
        // Read as 64 bits so that a huge number fails the range check instead of wrapping:
        // 4294967297 cut to 32 bits would pass as slot 1.
        const auto v = value.get<int64_t>();
        if (v < 0 || v > AnalyticsMapping::LastSlot) return false;
        out = static_cast<AnalyticsMappingEnum>(v);
        return true;
    }
    if (value.is_string()) {
        auto parsed = AnalyticsMapping::Parse(value.get<std::string>());
        if (parsed) out = *parsed;
        return parsed.has_value();
    }
    return false;
}
}  // namespace

InventoryData InventoryData::Parse(const std::string& text) {
    InventoryData data;
    // The last argument turns exceptions off; malformed text comes back as a discarded value,
    // tested next.
    const auto json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded() || !json.is_object() || !json.contains("Items") || !json["Items"].is_array()) {
        engine::Log::Error("InventoryData: not an object with an \"Items\" list");
        return data;
    }
    for (const auto& entry : json["Items"]) {
        InventoryDataItem item;
        // The object test must come first, because value() throws on anything else. Requiring a
        // known type name here lets InventoryHelper dereference the parsed type without testing
        // it.
        const bool valid = entry.is_object() && entry.value("name", nlohmann::json()).is_string() &&
                           InventoryItemTypes::Parse(entry["name"].get<std::string>()).has_value();
        if (!valid) {
            engine::Log::Error("InventoryData: entry without a valid item type name: " + entry.dump());
            continue;
        }
        item.name = entry["name"].get<std::string>();
        // A missing field or one of another JSON type keeps the default from InventoryDataItem.
        if (auto v = entry.find("defaultValue"); v != entry.end() && v->is_number_integer())
            item.defaultValue = v->get<int>();
        if (auto v = entry.find("isTimed"); v != entry.end() && v->is_boolean()) item.isTimed = v->get<bool>();
        if (auto v = entry.find("isRestorable"); v != entry.end() && v->is_boolean())
            item.isRestorable = v->get<bool>();
        // An unknown slot is logged, but the entry is kept with slot none.
        if (auto v = entry.find("mappingEnum"); v != entry.end() && !ReadSlot(*v, item.mappingEnum))
            engine::Log::Error("InventoryData: " + item.name + " has an unknown analytics slot " + v->dump());
        data.Items.push_back(std::move(item));
    }
    return data;
}

InventoryData InventoryData::Load() {
    const auto text = engine::Resources::LoadText("InventoryData");
    if (!text) {
        engine::Log::Error("InventoryData: built-in resource not found");
        return {};
    }
    return Parse(*text);
}

}  // namespace quorlin
