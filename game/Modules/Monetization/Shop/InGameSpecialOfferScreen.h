#pragma once
#include <memory>

#include "game/Modules/UI/OnCompleteScreen.h"

namespace quorlin {

// The no-ads offer inside a level: a screen template that carries this
// component and a ShopItem on the same object sells special_offer_1 (source
// "banner_close_in_game"). A completed purchase, once the success screen is
// closed, hides this screen and runs the completion it was opened with.
//   {"type": "InGameSpecialOfferScreen"}, {"type": "ShopItem"}
class InGameSpecialOfferScreen : public OnCompleteScreen {
public:
    static constexpr const char* kPurchaseSource = "banner_close_in_game";

    void Prepare(const std::shared_ptr<BaseScreenParameters>& parameters) override;
};

}  // namespace quorlin
