#pragma once
#include <vector>

#include "engine/Event.h"
#include "game/Modules/Feature/DailyReward/DailyRewardData.h"
#include "game/Modules/UI/OnCompleteScreen.h"

namespace quorlin {

class DailyRewardItem;
class NuboButton;

// The seven-day calendar. Today's day is claimed by the screen's claim button
// or by today's own day; the claim is stored and granted at the press, so an
// application lost during the animation keeps it, and the screen closes and
// the menu flow goes on when the day's claim has played. Its parts by path:
//   Panel/Days/Day1 .. Day7 (DailyRewardItem), Panel/ClaimButton (NuboButton).
class DailyRewardScreen : public OnCompleteScreen {
public:
    void Prepare(const std::shared_ptr<BaseScreenParameters>& parameters) override;
    void OnClaimButtonClicked();
    // Closed before a claim (the back key, a scene change), the flow goes on.
    using OnCompleteScreen::HideScreen;
    void HideScreen(const std::string& source) override;

    DailyRewardItem* Item(int index) const;
    int DayIndexToClaim() const { return dayIndexToClaim; }

private:
    void PrepareOnce() override;
    void FinishClaim();

    NuboButton* claimButton = nullptr;
    int dayIndexToClaim = 0;
    DailyRewardItemData dataToClaim;
    bool _claimed = false;
    // Today's own day claims too; only today's.
    engine::Event<>::Handle _todayClick;
};

}  // namespace quorlin
