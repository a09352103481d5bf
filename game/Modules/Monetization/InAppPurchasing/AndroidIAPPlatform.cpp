/*
 * Reports a purchase to the attribution service by unpacking the receipt in two steps, because its
 * Payload member is a text that holds JSON again.
 */
#include "game/Modules/Monetization/InAppPurchasing/AndroidIAPPlatform.h"

#include <nlohmann/json.hpp>

#include "game/Modules/Analytics/ParamValue.h"
#include "game/Modules/Utility/SDKKeys/SDKKeyManager.h"
#include "sdk/Attribution/AttributionSdk.h"

namespace quorlin {
namespace {
std::string TextMember(const nlohmann::json& object, const char* key) {
    if (!object.is_object() || !object.contains(key) || !object[key].is_string()) return "";
    return object[key].get<std::string>();
}
}  // namespace

void AndroidIAPPlatform::SendAttributionPurchaseEvent(const sdk::StoreProduct& product) {
    // With exceptions off, bad text parses to a discarded value. That is no object, so TextMember
    // answers "" for it and the report still goes out, with empty fields.
    const auto receipt = nlohmann::json::parse(product.receipt, nullptr, false);
    const auto payload = nlohmann::json::parse(TextMember(receipt, "Payload"), nullptr, false);
    const std::string purchaseData = TextMember(payload, "json");
    const std::string signature = TextMember(payload, "signature");
    const std::string key = SDKKeyManager::GetValueForKey(SDKSettingsKey::IAPValidationAppsFlyerKey).value_or("");
    sdk::AttributionSdk::ValidateAndSendInAppPurchase(
        key, signature, purchaseData, FormatInvariant(product.localizedPrice), product.isoCurrencyCode, {});
}

}  // namespace quorlin
