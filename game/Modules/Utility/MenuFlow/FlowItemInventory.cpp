#include "game/Modules/Utility/MenuFlow/FlowItemInventory.h"

#include "game/League/TournamentFlowItem.h"
#include "game/LevelRace/LevelRaceFlowItem.h"
#include "game/Modules/Feature/DailyReward/DailyRewardFlowItem.h"
#include "game/Modules/Feature/FortuneWheel/FortuneWheelFlowItem.h"
#include "game/Modules/Feature/HyperCharge/HyperChargeFlowItem.h"
#include "game/Modules/Feature/Hyperstrike/HyperstrikeFlowItem.h"
#include "game/Modules/Feature/Multiplier/MultiplierFlowItem.h"
#include "game/Modules/Feature/Multiplier/MultiplierIntroFlowItem.h"
#include "game/Modules/Feature/Multiplier/MultiplierManager.h"
#include "game/Modules/Feature/SeasonalEvent/SeasonalEventFlowItem.h"
#include "game/Modules/Feature/StarCollection/CollectibleFlowItem.h"
#include "game/Modules/Feature/StarCollection/StarCollectionFlowItem.h"
#include "game/Modules/Feature/WinStreakEvent/WinStreakEventFlowItem.h"
#include "game/Modules/Feature/WinStreakMultiplier/WinStreakMultiplierFlowItem.h"
#include "game/Modules/Feature/WinStreakMultiplier/WinStreakMultiplierManager.h"
#include "game/Modules/Monetization/FreeChest/FreeChestFlowItem.h"
#include "game/Modules/Monetization/SpecialOffer/SpecialOfferFlowItem.h"
#include "game/Modules/Monetization/Subscription/SubscriptionFlowItem.h"
#include "game/Modules/UI/RateUs/RateUsFlowItem.h"
#include "game/Modules/UI/RewardScreen/RewardScreenFlowItem.h"
#include "game/Modules/UI/Saga/SagaProgressFlowItem.h"
#include "game/Modules/UI/SagaChest/SagaChestFlowItem.h"
#include "game/Modules/Utility/Level/LevelHelper.h"
#include "game/Modules/Utility/MenuFlow/DelayedFlowItem.h"
#include "game/Modules/Utility/MenuFlow/EnableInputFlowItem.h"
#include "game/Modules/Utility/MenuFlow/MultipleFlowItem.h"
#include "game/Modules/Utility/MenuFlow/ProcessFirstFlowItem.h"

#include "game/Modules/Feature/LimitedTimeOffer/LimitedTimeOfferFlowItem.h"

namespace quorlin {

bool FlowItemInventory::IsMultiplierPopUpFirst(int levelIndex) {
    // C++ integer division truncates toward zero, as the rule wants.
    const int q = (levelIndex - 17) / 6;
    return q % 2 != 0;
}

std::vector<std::shared_ptr<IFlowItem>> FlowItemInventory::GetFlowItems(bool isAfterWin) {
    std::vector<std::shared_ptr<IFlowItem>> items;
    // The order of the whole flow, each feature taking its slot as it joins
    // the game: subscription weekly rewards, daily reward, the pop-up group
    // (level race and x2 multiplier, ordered by IsMultiplierPopUpFirst),
    // win-streak event, multiplier intro, tournament, special offer,
    // limited-time offer, rate-us, saga chest, the group that runs together
    // (collectibles, multiplier, win-streak multiplier, saga progress), star
    // collection rewards, hypercharge, hyperstrike, seasonal event,
    // subscription, star collection, fortune wheel, free chest, and last the
    // point where input comes back.
    // After a win the path steps on at once; otherwise its (empty) step
    // waits a little so it does not run in the same frame as the others.
    const float sagaProgressDelay = isAfterWin ? 0.0f : 0.2f;
    items.push_back(std::make_shared<RewardScreenFlowItem>(RewardScreenType::SubscriptionWeeklyRewards));
    items.push_back(std::make_shared<DailyRewardFlowItem>());
    // The pop-up group shows at most one of its members: the race's own
    // pop-up, then the x2 pop-up and the race's segmented step in the order
    // IsMultiplierPopUpFirst gives the level; the x2 pop-up's final step
    // runs when none of them wants to.
    const int level = LevelHelper::GetLevelIndex();
    std::shared_ptr<IFlowItem> x2PopUp = std::make_shared<MultiplierIntroFlowItemAfterSegmentation>(isAfterWin, false);
    std::shared_ptr<IFlowItem> racePopUp = std::make_shared<LevelRaceFlowItemWithSegmentation>(isAfterWin);
    const bool x2First = IsMultiplierPopUpFirst(level);
    items.push_back(std::make_shared<ProcessFirstFlowItem>(
        isAfterWin,
        std::vector<std::shared_ptr<IFlowItem>>{std::make_shared<LevelRaceFlowItem>(isAfterWin),
                                                x2First ? x2PopUp : racePopUp, x2First ? racePopUp : x2PopUp},
        std::make_shared<MultiplierIntroFlowItemAfterSegmentation>(isAfterWin, true)));
    items.push_back(std::make_shared<WinStreakEventFlowItem>(isAfterWin));
    items.push_back(std::make_shared<MultiplierIntroFlowItem>(isAfterWin));
    items.push_back(std::make_shared<TournamentFlowItem>());
    items.push_back(std::make_shared<SpecialOfferFlowItem>(isAfterWin));
    items.push_back(std::make_shared<LimitedTimeOfferFlowItem>(isAfterWin));
    items.push_back(std::make_shared<SagaChestFlowItem>(isAfterWin));
    items.push_back(std::make_shared<RateUsFlowItem>());
    // The gauge's tokens and the streak bar wait a little when they have
    // something to fly, so that the path has settled.
    const float tokensDelay = MultiplierManager::GetCollectibleCount() > 0 ? 0.3f : 0.0f;
    const float streakDelay = WinStreakMultiplierManager::GetWinStreak() != 0 ? 0.3f : 0.0f;
    items.push_back(std::make_shared<MultipleFlowItem>(std::vector<std::shared_ptr<IFlowItem>>{
        std::make_shared<CollectibleFlowItem>(),
        std::make_shared<DelayedFlowItem>(std::make_shared<MultiplierFlowItem>(isAfterWin), tokensDelay),
        std::make_shared<DelayedFlowItem>(std::make_shared<WinStreakMultiplierFlowItem>(isAfterWin), streakDelay),
        std::make_shared<DelayedFlowItem>(std::make_shared<SagaProgressFlowItem>(), sagaProgressDelay),
    }));
    items.push_back(std::make_shared<RewardScreenFlowItem>(RewardScreenType::StarCollection));
    items.push_back(std::make_shared<HyperChargeFlowItem>(isAfterWin));
    items.push_back(std::make_shared<HyperstrikeFlowItem>(isAfterWin));
    items.push_back(std::make_shared<SeasonalEventFlowItem>(isAfterWin));
    items.push_back(std::make_shared<SubscriptionFlowItem>(isAfterWin));
    items.push_back(std::make_shared<StarCollectionFlowItem>());
    items.push_back(std::make_shared<FortuneWheelFlowItem>());
    items.push_back(std::make_shared<FreeChestFlowItem>());
    items.push_back(std::make_shared<EnableInputFlowItem>());
    return items;
}

}  // namespace quorlin
