#pragma once
#include <optional>

#include <nlohmann/json.hpp>

#include "game/Modules/Utility/Inventory/InventoryItemType.h"

namespace quorlin {

// The reward record of every feature, screen, purchase and data file. For a
// timed type the amount is a number of seconds. In JSON: {"Type", "Amount"},
// the type as its number or its name.
class RewardData {
public:
    RewardData() = default;
    RewardData(InventoryItemType type, int amount) : Type(type), Amount(amount) {}

    InventoryItemType Type = InventoryItemType::Currency1;
    int Amount = 0;

    // None (and a logged error) for a record that is not a valid reward.
    static std::optional<RewardData> FromJson(const nlohmann::json& json);
    nlohmann::json ToJson() const;

    bool operator==(const RewardData&) const = default;
};

}  // namespace quorlin
