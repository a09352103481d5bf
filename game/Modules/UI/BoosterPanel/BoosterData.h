#pragma once
#include <nlohmann/json_fwd.hpp>

#include <optional>
#include <string>

#include "game/Modules/UI/BoosterPanel/BoosterController.h"
#include "game/Modules/Utility/Inventory/InventoryItemType.h"

namespace quorlin {

enum class BoosterPurchaseType { Ad = 0, Coin = 1 };

// What drives one framework booster button: the item it counts, its timed
// form (seconds left), the level it opens at and how an exhausted one is
// bought in the level.
//
// JSON: {"BoosterType": 1, "InventoryItemType": "Booster1", "TimedInventoryItemType":
// "Booster1Timed", "OpenLevel": 10, "PurchaseType": 1, "CurrencyPrice": 100,
// "InGamePurchaseEnabled": true}; items by name or by number.
struct BoosterData {
    BoosterType boosterType = BoosterType::None;
    InventoryItemType inventoryItemType = InventoryItemType::Booster1;
    InventoryItemType timedInventoryItemType = InventoryItemType::Booster1Timed;
    int openLevel = 0;
    BoosterPurchaseType purchaseType = BoosterPurchaseType::Coin;
    int currencyPrice = 0;
    bool inGamePurchaseEnabled = false;

    // None, with the reason in `error`, for a record that names no booster,
    // an unknown item or a negative price.
    static std::optional<BoosterData> FromJson(const nlohmann::json& json, std::string& error);
    // The same from a text.
    static std::optional<BoosterData> Parse(const std::string& text, std::string& error);
    // The built-in data of a booster ("BoosterData/Booster1", "BoosterData/Booster2"), read once per run;
    // none (logged once) when it is missing, unreadable or describes another booster.
    static const BoosterData* Get(BoosterType type);
};

}  // namespace quorlin
