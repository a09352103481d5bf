#pragma once
#include "game/Modules/Utility/MenuFlow/IFlowItem.h"

namespace quorlin {

// The menu flow's seasonal event step: after a win the menu button shows the
// win's collection, and the event screen opens when the popup rule asks for
// it; the flow goes on when the screen closes.
class SeasonalEventFlowItem : public IFlowItem {
public:
    explicit SeasonalEventFlowItem(bool afterWin) : isAfterwin(afterWin) {}
    void Process(Completion onComplete) override;

private:
    bool isAfterwin;
};

}  // namespace quorlin
