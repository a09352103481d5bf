#include "game/Modules/Utility/Inventory/RewardData.h"

#include <limits>

#include "engine/Log.h"

namespace quorlin {

std::optional<RewardData> RewardData::FromJson(const nlohmann::json& json) {
    if (!json.is_object()) {
        engine::Log::Error("Reward is not a JSON object: " + json.dump());
        return std::nullopt;
    }
    const auto type = json.find("Type");
    const auto amount = json.find("Amount");
    std::optional<InventoryItemType> parsed;
    if (type != json.end() && type->is_number_integer()) {
        const auto v = type->get<int64_t>();
        if (v >= 0 && v < InventoryItemTypeCount) parsed = static_cast<InventoryItemType>(v);
    } else if (type != json.end() && type->is_string()) {
        parsed = InventoryItemTypes::Parse(type->get<std::string>());
    }
    if (!parsed) {
        engine::Log::Error("Reward has no valid \"Type\": " + json.dump());
        return std::nullopt;
    }
    int value = 0;
    if (amount != json.end()) {
        if (!amount->is_number_integer() || amount->get<int64_t>() < std::numeric_limits<int>::min() ||
            amount->get<int64_t>() > std::numeric_limits<int>::max()) {
            engine::Log::Error("Reward has no valid \"Amount\": " + json.dump());
            return std::nullopt;
        }
        value = amount->get<int>();
    }
    return RewardData(*parsed, value);
}

nlohmann::json RewardData::ToJson() const { return {{"Type", static_cast<int>(Type)}, {"Amount", Amount}}; }

}  // namespace quorlin
