#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "game/Modules/Monetization/Shop/ShopItemType.h"
#include "game/Modules/UI/BaseScreenParameters.h"

namespace quorlin {

// How every caller opens the shop.
class ShopScreenParameters : public BaseScreenParameters {
public:
    // The analytics source of every purchase of this visit ("shop", "ego_Move", "life_hud", ...).
    std::string source;
    // After a completed purchase, when the player closes the success screen.
    std::function<void()> onPurchaseComplete;
    // When the player closes the shop with its exit button.
    std::function<void()> onScreenClosed;
    // The shop closes itself after a completed purchase too.
    bool hideScreenAfterPurchase = false;
    // Entries not shown in this visit.
    std::optional<std::vector<ShopItemType>> shouldHideItems;
};

}  // namespace quorlin
