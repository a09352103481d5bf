/*
 * Turns the catalogue's JSON text into product entries and finds entries by type or by store id.
 * FromText reads the id prefixes, then passes each element of the list to IAPDataItem::FromJson,
 * which uses the small Read helpers and RewardData. The helpers report through a bool and an error
 * text, and their callers log it and decide how much to drop: a single entry or the whole
 * catalogue. Store ids are not kept in the entries but built on request from the prefix that
 * IAPHelper holds active, so an id lookup depends on that prefix.
 */
#include "game/Modules/Monetization/InAppPurchasing/IAPData.h"

#include <nlohmann/json.hpp>

#include "engine/Log.h"
#include "game/Modules/Monetization/InAppPurchasing/IAPHelper.h"

namespace quorlin {
namespace {

// Leaves `out` at its default when the key is missing or null, and still succeeds. A number must
// lie in 0 to count - 1: with a count of 3, 2 is taken and 3 is an error. The cast has no other
// guard, so `count` must follow the enumeration when it grows.
template <class E>
bool ReadEnum(const nlohmann::json& object, const char* key, E& out, int count,
              std::optional<E> (*parse)(std::string_view), std::string& error) {
    const auto it = object.find(key);
    if (it == object.end() || it->is_null()) return true;
    if (it->is_number_integer()) {
        // An unsigned value too large for int64_t turns negative here and so fails the range
        // check.
        const int64_t v = it->get<int64_t>();
        if (v >= 0 && v < count) {
            out = static_cast<E>(v);
            return true;
        }
    } else if (it->is_string() && parse) {
        if (auto parsed = parse(it->get<std::string>())) {
            out = *parsed;
            return true;
        }
    }
    // Reached by numbers out of range, unknown names and every other JSON kind, such as 1.5 or
    // true.
    error = std::string("\"") + key + "\" is not a known value: " + it->dump();
    return false;
}

std::optional<IAPDataItemProcessingType> ParseProcessingType(std::string_view name) {
    if (name == "InventoryReward") return IAPDataItemProcessingType::InventoryReward;
    if (name == "Custom") return IAPDataItemProcessingType::Custom;
    return std::nullopt;
}

std::optional<sdk::StoreProductType> ParseProductType(std::string_view name) {
    if (name == "Consumable") return sdk::StoreProductType::Consumable;
    if (name == "NonConsumable") return sdk::StoreProductType::NonConsumable;
    if (name == "Subscription") return sdk::StoreProductType::Subscription;
    return std::nullopt;
}

bool ReadString(const nlohmann::json& object, const char* key, std::string& out, std::string& error) {
    const auto it = object.find(key);
    if (it == object.end() || it->is_null()) return true;
    if (!it->is_string()) {
        error = std::string("\"") + key + "\" is not a text";
        return false;
    }
    out = it->get<std::string>();
    return true;
}

}  // namespace

std::string IAPDataItem::GetNameWithPrefix() const { return IAPHelper::GetActivePrefix() + AndroidName; }

// Cuts at the last dot, not at the end of the prefix: with the prefix "a.b.", "a.b.coins.small"
// gives "small". A name that doesn't contain the prefix comes back whole, dots included.
std::string IAPDataItem::GetPrefixlessName(bool isIOS) const {
    const std::string& name = isIOS ? iOSName : AndroidName;
    if (name.empty()) return "";
    if (name.find(IAPHelper::GetActivePrefix()) == std::string::npos) return name;
    const size_t dot = name.rfind('.');
    return dot == std::string::npos ? name : name.substr(dot + 1);
}

std::optional<IAPDataItem> IAPDataItem::FromJson(const nlohmann::json& json) {
    if (!json.is_object()) {
        engine::Log::Error("A catalogue entry is not a JSON object: " + json.dump());
        return std::nullopt;
    }
    IAPDataItem item;
    std::string error;
    // The chain stops at the first failure, so `error` describes that key and the later ones are
    // not read.
    const bool ok =
        ReadString(json, "AndroidName", item.AndroidName, error) && ReadString(json, "iOSName", item.iOSName, error) &&
        ReadEnum<IAPItemType>(json, "EnumValue", item.EnumValue, IAPItemTypeCount, &IAPItemTypes::Parse, error) &&
        ReadEnum<IAPDataItemProcessingType>(json, "ProcessingType", item.ProcessingType, 2, &ParseProcessingType,
                                            error) &&
        ReadEnum<sdk::StoreProductType>(json, "ProductType", item.ProductType, 3, &ParseProductType, error);
    if (!ok) {
        engine::Log::Error("A catalogue entry is left out: " + error);
        return std::nullopt;
    }
    if (const auto rewards = json.find("Rewards"); rewards != json.end() && !rewards->is_null()) {
        if (!rewards->is_array()) {
            engine::Log::Error("A catalogue entry is left out: \"Rewards\" is not a list");
            return std::nullopt;
        }
        for (const auto& r : *rewards) {
            auto reward = RewardData::FromJson(r);
            if (!reward) {
                engine::Log::Error("A catalogue entry is left out: a reward of " + item.AndroidName + " is broken");
                // One broken reward drops the whole entry, so a product is never listed with only
                // part of its rewards.
                return std::nullopt;
            }
            item.Rewards.push_back(*reward);
        }
    }
    return item;
}

// The pointer leads into Items, so it is valid only while that vector is neither changed nor
// destroyed. Among duplicates, the earlier entry wins.
const IAPDataItem* IAPData::FindItemWithType(IAPItemType type) const {
    for (const IAPDataItem& item : Items)
        if (item.EnumValue == type) return &item;
    return nullptr;
}

const IAPDataItem* IAPData::FindItemWithName(const std::string& productId) const {
    for (const IAPDataItem& item : Items)
        if (item.GetNameWithPrefix() == productId) return &item;
    return nullptr;
}

IAPData IAPData::FromText(const std::string& text, const std::string& source) {
    IAPData data;
    // With exceptions turned off, a syntax error yields a discarded value, which is not an object
    // either, so the check below catches both cases.
    const auto json = nlohmann::json::parse(text, nullptr, false);
    if (!json.is_object()) {
        engine::Log::Error("The product catalogue " + source + " is not a JSON object; no product is sold");
        return data;
    }
    std::string error;
    if (!ReadString(json, "AndroidIdPrefix", data.AndroidIdPrefix, error) ||
        !ReadString(json, "iOSIdPrefix", data.iOSIdPrefix, error)) {
        engine::Log::Error("The product catalogue " + source + " is broken (" + error + "); no product is sold");
        // A fresh object is returned because `data` may already hold the Android prefix when the
        // iOS one fails.
        return IAPData{};
    }
    if (const auto items = json.find("Items"); items != json.end() && !items->is_null()) {
        if (!items->is_array()) {
            engine::Log::Error("The product catalogue " + source + " has no list of items; no product is sold");
            return IAPData{};
        }
        // A rejected entry costs only itself. The others keep their order in the text, which
        // decides the match between duplicates.
        for (const auto& entry : *items)
            if (auto item = IAPDataItem::FromJson(entry)) data.Items.push_back(std::move(*item));
    }
    return data;
}

}  // namespace quorlin
