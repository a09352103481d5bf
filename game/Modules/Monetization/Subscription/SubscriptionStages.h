#pragma once
#include <functional>
#include <string>

#include "game/Modules/Monetization/InAppPurchasing/IAPItemType.h"

namespace engine {
class Component;
}

namespace quorlin {

class ShopItemButton;

// What the subscription screen and the shop's subscription card share: the
// two offers sit side by side on a strip ("Stages", below a viewport of one
// stage's width) and a stage slide is a clip of the owner's Animation while
// the strip moves by one stage over the clip's length; the two price
// labels; and what follows a completed purchase.
namespace SubscriptionStages {

inline constexpr const char* MonthlyPostfix = " / Monthly";
inline constexpr const char* LifetimePostfix = " / Lifetime";

// Only from the other stage: plays `clip`, moves the strip at `stagesPath`
// below the owner to the left stage (x 0) or the right one (x minus its
// viewport's width) and sets `isInLeftStage`.
void Slide(engine::Component& owner, const char* stagesPath, const std::string& clip, bool toLeftStage,
           bool& isInLeftStage);
// Puts the strip back on the left stage at once.
void ResetToLeft(engine::Component& owner, const char* stagesPath);
void WritePrices(ShopItemButton* monthly, ShopItemButton* lifetime);
// The purchase-success screen, then the reward screen of the product:
// limited_sub's weekly rewards (granted delayed at the purchase) or the
// lifetime subscription's empty list. `rewardScreenComplete` becomes the
// reward screen's completion.
void ShowPurchaseRewards(IAPItemType product, std::function<void()> rewardScreenComplete);

}  // namespace SubscriptionStages
}  // namespace quorlin
