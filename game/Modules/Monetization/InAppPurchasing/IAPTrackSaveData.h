#pragma once
#include <optional>
#include <string>

namespace quorlin {

// One entry of the purchase track file "IAPData.json": who started the last
// attempt of a product. A field is absent when the file did not hold it.
struct IAPTrackSaveData {
    std::optional<std::string> productId;
    std::optional<std::string> currentPurchaseUuid;
    std::optional<std::string> purchaseSource;
    std::optional<std::string> additionalParametersJson;  // one JSON object text, "{}" when empty
};

}  // namespace quorlin
