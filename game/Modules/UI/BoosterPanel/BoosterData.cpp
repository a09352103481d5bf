/*
 * Turns a booster's JSON record into a BoosterData and keeps the result per booster type. Get
 * looks in the shared map first; on a miss it loads the text resource, and Parse and FromJson
 * check it field by field. The first failing check ends the reading with one reason in the error
 * string, which Get logs. A failed load is stored too, so a type is loaded and reported just once.
 */
#include "game/Modules/UI/BoosterPanel/BoosterData.h"

#include <fmt/format.h>

#include <map>
#include <nlohmann/json.hpp>

#include "engine/JsonReader.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Statics.h"

namespace quorlin {
namespace {
struct State {
    // An entry holding nullopt marks a type whose data was tried and found unusable; a missing
    // entry means it was not tried yet.
    std::map<BoosterType, std::optional<BoosterData>> loaded;
};
State& S() { return engine::StaticState<State>::Get(); }

// An absent key succeeds and leaves `out` as it was, so the caller's default stands. A name must
// parse and a number must be a valid item; otherwise `error` is set and `out` is untouched.
bool ReadItem(const nlohmann::json& json, const char* key, InventoryItemType& out, std::string& error) {
    if (!json.contains(key)) return true;
    const auto& v = json[key];
    std::optional<InventoryItemType> item;
    if (v.is_string()) item = InventoryItemTypes::Parse(v.get<std::string>());
    if (v.is_number_integer() && InventoryItemTypes::IsValid(v.get<int>()))
        item = static_cast<InventoryItemType>(v.get<int>());
    if (!item) {
        error = std::string("BoosterData: \"") + key + "\" names no inventory item";
        return false;
    }
    out = *item;
    return true;
}

bool ReadInt(const nlohmann::json& json, const char* key, int& out, std::string& error) {
    if (!json.contains(key)) return true;
    if (!json[key].is_number_integer()) {
        error = std::string("BoosterData: \"") + key + "\" must be a whole number";
        return false;
    }
    out = json[key].get<int>();
    return true;
}

}  // namespace

std::optional<BoosterData> BoosterData::FromJson(const nlohmann::json& json, std::string& error) {
    if (!json.is_object()) {
        error = "BoosterData: not an object";
        return std::nullopt;
    }
    BoosterData data;
    // Both start values matter when keys are absent: type 0 fails the range check below, which
    // makes BoosterType required, while PurchaseType falls back to Coin and passes.
    int type = 0, purchase = static_cast<int>(data.purchaseType);
    if (!ReadInt(json, "BoosterType", type, error) || !ReadInt(json, "OpenLevel", data.openLevel, error) ||
        !ReadInt(json, "PurchaseType", purchase, error) || !ReadInt(json, "CurrencyPrice", data.currencyPrice, error) ||
        !ReadItem(json, "InventoryItemType", data.inventoryItemType, error) ||
        !ReadItem(json, "TimedInventoryItemType", data.timedInventoryItemType, error))
        return std::nullopt;
    if (type < 1 || type > 3) {
        error = "BoosterData: \"BoosterType\" must be 1, 2 or 3";
        return std::nullopt;
    }
    if (purchase != 0 && purchase != 1) {
        error = "BoosterData: \"PurchaseType\" must be 0 (Ad) or 1 (Coin)";
        return std::nullopt;
    }
    if (data.currencyPrice < 0) {
        error = "BoosterData: \"CurrencyPrice\" must not be negative";
        return std::nullopt;
    }
    data.boosterType = static_cast<BoosterType>(type);
    data.purchaseType = static_cast<BoosterPurchaseType>(purchase);
    if (json.contains("InGamePurchaseEnabled")) {
        if (!json["InGamePurchaseEnabled"].is_boolean()) {
            error = "BoosterData: \"InGamePurchaseEnabled\" must be true or false";
            return std::nullopt;
        }
        data.inGamePurchaseEnabled = json["InGamePurchaseEnabled"].get<bool>();
    }
    return data;
}

std::optional<BoosterData> BoosterData::Parse(const std::string& text, std::string& error) {
    const auto json = engine::JsonReader::Parse(text, error);
    if (!json) return std::nullopt;
    return FromJson(*json, error);
}

// The pointer leads into a map node, which later insertions do not move, so it stays good as other
// types are loaded.
const BoosterData* BoosterData::Get(BoosterType type) {
    auto& loaded = S().loaded;
    auto it = loaded.find(type);
    if (it == loaded.end()) {
        const std::string name = fmt::format("BoosterData/Booster{}", static_cast<int>(type));
        const auto text = engine::Resources::LoadText(name);
        std::string error = "not found";
        auto data = text ? Parse(*text, error) : std::nullopt;
        if (!data) engine::Log::Error(fmt::format("BoosterData: {} is unusable ({})", name, error));
        // A Booster2 resource that says "BoosterType": 1 is dropped here, else Get(Booster2) would
        // hand out the data of Booster1.
        if (data && data->boosterType != type) {
            engine::Log::Error(fmt::format("BoosterData: {} describes another booster", name));
            data.reset();
        }
        it = loaded.emplace(type, std::move(data)).first;
    }
    return it->second ? &*it->second : nullptr;
}

}  // namespace quorlin
