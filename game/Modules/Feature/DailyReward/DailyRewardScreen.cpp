/*
 * Fills the calendar from the helper's day list, then turns one press into a stored and granted
 * claim. Prepare resets the state of the last opening and hooks up today's day; a press passes
 * through OnClaimButtonClicked to the day's item, whose completion calls FinishClaim. The
 * `_claimed` flag decides who reports completion: HideScreen while nothing was claimed,
 * FinishClaim afterwards.
 */
#include "game/Modules/Feature/DailyReward/DailyRewardScreen.h"

#include <string>

#include "engine/Button.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "game/Game/ChildComponent.h"
#include "game/Modules/Feature/DailyReward/DailyRewardHelper.h"
#include "game/Modules/Feature/DailyReward/DailyRewardItem.h"
#include "game/Modules/UI/NuboButton.h"
#include "game/Modules/UI/ScreenButton.h"
#include "game/Modules/Utility/Inventory/InventoryHelper.h"

namespace quorlin {

DailyRewardItem* DailyRewardScreen::Item(int index) const {
    const std::string path = "Panel/Days/Day" + std::to_string(index + 1);
    return ChildComponent<DailyRewardItem>(*this, path.c_str());
}

void DailyRewardScreen::PrepareOnce() {
    claimButton =
        WireScreenButton(*this, "Panel/ClaimButton", engine::WeakCall(this, &DailyRewardScreen::OnClaimButtonClicked));
}

void DailyRewardScreen::Prepare(const std::shared_ptr<BaseScreenParameters>& parameters) {
    OnCompleteScreen::Prepare(parameters);
    _claimed = false;
    // Drops the subscription from the last opening, so a day that is no longer today's stops
    // claiming.
    _todayClick.Reset();
    if (claimButton) claimButton->SetInteractable(true);
    dayIndexToClaim = DailyRewardHelper::GetDailyRewardDayToClaim();
    const std::vector<DailyRewardItemData>& days = DailyRewardHelper::GetDailyRewardItems();
    if (days.size() != static_cast<size_t>(DailyRewardHelper::CycleLength)) {
        // Nothing to claim: the flow goes on rather than wait on a dead screen.
        engine::Log::Error("DailyRewardScreen: no calendar to show");
        HideScreen();
        return;
    }
    // Held by value for the grant at the press, which then needs no second look at the day list.
    dataToClaim = days[static_cast<size_t>(dayIndexToClaim)];
    for (int i = 0; i < DailyRewardHelper::CycleLength; ++i) {
        DailyRewardItem* item = Item(i);
        if (!item) {
            engine::Log::Error("DailyRewardScreen: the calendar has no day " + std::to_string(i + 1));
            continue;
        }
        // The second argument is the distance from today: with index 2 to claim, Day1 gets -2,
        // Day3 gets 0 and Day7 gets 4.
        item->Prepare(i + 1, i - dayIndexToClaim, days[static_cast<size_t>(i)]);
        if (i == dayIndexToClaim)
            if (engine::Button* own = item->ClaimButton())
                _todayClick =
                    own->OnClick().Subscribe(engine::WeakCall(this, &DailyRewardScreen::OnClaimButtonClicked));
    }
}

void DailyRewardScreen::OnClaimButtonClicked() {
    // The screen's button and today's day both claim: one claim per opening.
    if (_claimed || !isScreenActive) return;
    // Set before the item starts, because FinishClaim hides the screen and HideScreen must already
    // see the claim to leave completion to it.
    _claimed = true;
    if (claimButton) claimButton->SetInteractable(false);
    const int k = dayIndexToClaim;
    if (DailyRewardItem* item = Item(k))
        item->Claim(engine::WeakCall(this, &DailyRewardScreen::FinishClaim));
    else
        FinishClaim();
    // Stored and granted now, before the animation: a run lost during it keeps the claim.
    DailyRewardHelper::OnClaim(k);
    InventoryHelper::AddInventoryItem(dataToClaim.reward, "daily_reward", std::to_string(k + 1));
}

void DailyRewardScreen::HideScreen(const std::string& source) {
    OnCompleteScreen::HideScreen(source);
    // A claim completes when its animation has played; without one nothing else would.
    if (!_claimed) TriggerOnComplete();
}

// HideScreen skips the completion once a claim was made, so it is triggered here, after the screen
// was told to hide.
void DailyRewardScreen::FinishClaim() {
    HideScreen();
    TriggerOnComplete();
}

}  // namespace quorlin
