#pragma once
#include <functional>
#include <vector>

#include "engine/Event.h"
#include "game/Modules/Art/CurvedCollect2/CurvedCollect2Bucket.h"
#include "game/Modules/Utility/Inventory/RewardData.h"
#include "game/Modules/Utility/Persistence/PersistedItem.h"

namespace quorlin {

// One chest of the cycle.
struct FreeChestRewardData {
    std::vector<RewardData> rewards;
};

// The chest cycle of "EventData/FreeChest", in order.
struct FreeChestData {
    std::vector<FreeChestRewardData> rewardData;
};

// The free chest of the shop: the first chest is free, every later one costs
// a rewarded advertisement and waits six hours of local time after the last
// one. The chests follow the data file's cycle, one step per claim.
class FreeChestHelper {
public:
    struct PersistedTypes {
        static inline const PersistedItem<int> LastFreeChestIndex{"LastFreeChestIndex", -1};
        // Local-time seconds of the last chest claimed with an advertisement.
        static inline const PersistedItem<int> LastFreeChestTime{"LastFreeChestTime", 0};
    };
    static constexpr int FREE_CHEST_REFRESH_SECONDS = 21600;

    // Configuration FreeChestEnabled and FreeChestOpenLevel.
    static bool IsEnabled();
    static int OPEN_LEVEL();
    static bool IsEntryLevelPassed();
    // The entry level is passed and the data file holds a chest to give: the
    // card, the badge and the introduction need both.
    static bool IsOpen();

    // Read again at every use. A missing or unreadable file, or bad chests,
    // are logged; what is left may hold no chest at all.
    static FreeChestData GetData();
    // (last index + 1) modulo the number of chests; 0 without chests.
    static int GetNextClaimIndex();
    // The chest the next claim gives; empty when the file holds none.
    static std::vector<RewardData> GetCurrentRewards();
    static bool CanGetFreeChest();
    static int GetSecondsLeftToClaim();
    // A chest was given: the cycle steps on; an advertisement chest also
    // starts the six hours.
    static void OnClaim(bool isFree);
    static bool IsNotificationAvailable() { return CanGetFreeChest(); }

    // The introduction's chest flies to the menu's shop button, whose badge
    // lights up when it lands. `onComplete` runs once when the flight is over,
    // at once when there is no shop button to fly to.
    static void PlaySagaItemFlyAnimation(const CurvedCollect2Bucket& flyParameters, std::function<void()> onComplete);

    static engine::Sink<> ClaimEvent();
};

}  // namespace quorlin
