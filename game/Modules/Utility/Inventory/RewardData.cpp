/*
 * Converts reward records between JSON and RewardData. Reading settles the type first and the
 * amount second, and stops with a logged error at the first part that is not valid. Writing uses
 * the type's number, which reading accepts again.
 */
#include "game/Modules/Utility/Inventory/RewardData.h"

#include "engine/JsonReader.h"
#include "engine/Log.h"

namespace quorlin {

std::optional<RewardData> RewardData::FromJson(const nlohmann::json& json) {
    engine::JsonReader read;
    std::optional<InventoryItemType> parsed;
    int type = -1;
    std::string name;
    // The type is written as its number or as its name.
    if (json.is_object() && json.contains("Type") && json["Type"].is_string()) {
        if (read.Required(json, "Type", name)) parsed = InventoryItemTypes::Parse(name);
    } else if (read.Required(json, "Type", type) && type >= 0 && type < InventoryItemTypeCount) {
        parsed = static_cast<InventoryItemType>(type);
    }
    if (!parsed) {
        // A number such as -1 can be read without error and fail only the range check; there is
        // then no reader error to append.
        engine::Log::Error("Reward has no valid \"Type\"" + (read.Ok() ? std::string() : ": " + read.Error()));
        return std::nullopt;
    }
    int amount = 0;
    if (!read.Optional(json, "Amount", amount)) {
        engine::Log::Error("Reward has no valid \"Amount\": " + read.Error());
        return std::nullopt;
    }
    return RewardData(*parsed, amount);
}

nlohmann::json RewardData::ToJson() const { return {{"Type", static_cast<int>(Type)}, {"Amount", Amount}}; }

}  // namespace quorlin
