#pragma once
#include <cstdint>
#include <string>

namespace quorlin {

// One purchase of the player, as the purchase value tracker keeps it.
struct PurchaseRecord {
    std::string productId;
    std::string currencyCode;
    float price = 0;
    int64_t timestamp = 0;  // epoch seconds of the purchase
    std::string purchaseSource;
};

}  // namespace quorlin
