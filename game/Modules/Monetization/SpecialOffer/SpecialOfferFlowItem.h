#pragma once
#include "game/Modules/Utility/MenuFlow/IFlowItem.h"

namespace quorlin {

// The menu's special-offer pop-up: after a win that reached a reminder level,
// the current step's offer screen (source "special_offer_popup").
class SpecialOfferFlowItem : public IFlowItem {
public:
    explicit SpecialOfferFlowItem(bool afterWin) : isAfterWin(afterWin) {}
    void Process(Completion onComplete) override;

    bool isAfterWin;
};

}  // namespace quorlin
