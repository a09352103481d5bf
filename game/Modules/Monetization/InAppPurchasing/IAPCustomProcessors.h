#pragma once
#include <functional>
#include <map>

#include "game/Modules/Monetization/InAppPurchasing/IAPItemType.h"

namespace quorlin {

// The granting steps that code attaches to products whose catalogue entry
// asks for custom processing. The flag tells a restore from a purchase.
// Nothing in the game registers one today, so the purchase flow refuses a
// Custom product before the store is asked.
class IAPCustomProcessors {
public:
    using Processor = std::function<void(bool isRestore)>;
    static std::map<IAPItemType, Processor>& CustomProcessorDict();
    // The registered processor, or an empty function.
    static Processor GetCustomProcessor(IAPItemType type);
};

}  // namespace quorlin
