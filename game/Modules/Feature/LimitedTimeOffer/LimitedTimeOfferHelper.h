#pragma once
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/Event.h"
#include "game/Modules/Monetization/InAppPurchasing/IAPItemType.h"
#include "game/Modules/Utility/Inventory/RewardData.h"
#include "game/Modules/Utility/Notification/NotificationContent.h"
#include "game/Modules/Utility/Persistence/PersistedItem.h"
#include "game/Modules/Utility/SceneHandler/SceneType.h"

namespace engine {
class Sprite;
}

namespace quorlin {

enum class LimitedTimeOfferBundleRarity { Common = 0, Rare = 1, Epic = 2, Legendary = 3 };

struct LimitedTimeOfferBundle {
    // Above 0: offered, revealed as that card (1, 2, 3, ...); below 0: a
    // decoy on an untapped card; 0: neither.
    int RewardOrder = 0;
    LimitedTimeOfferBundleRarity Rarity = LimitedTimeOfferBundleRarity::Common;
    // For display; the store product grants the catalogue's rewards.
    std::vector<RewardData> Rewards;
};

// "EventData/LimitedTimeOfferRewards{n}". A bundle's index in the list is its
// bundle index everywhere.
struct LimitedTimeOfferRewards {
    std::vector<LimitedTimeOfferBundle> Bundles;
};

// "LimitedTimeOfferPersistedData": the player's progress in one configured window.
struct LimitedTimeOfferPersistedData {
    std::optional<std::vector<int>> OpenedCardIndices;    // tapped card positions, in tap order
    std::optional<std::vector<int>> BoughtBundleIndices;  // in purchase order
    int EventStartTime = 0;                               // the window's start this record belongs to
    bool IsContinueClicked = false;
};

struct LimitedTimeOfferNotificationData {
    std::string title;
    std::string description;
};

// Custom card pictures a feature may provide; none in this game.
enum class LimitedTimeOfferCardCustomItem {};

// The limited-time offer: a bundle sale open inside a configured window. The
// player turns face-down cards (each tap reveals the next offered bundle in
// the data's order, whatever card was tapped), then buys the revealed
// bundles one by one or all together at a discount. It ends for the player
// when every offered bundle is bought or the window closes.
class LimitedTimeOfferHelper {
public:
    struct PersistedData {
        static inline const PersistedItem<std::string> LimitedTimeOfferPersistedData{"LimitedTimeOfferPersistedData",
                                                                                     ""};
    };
    struct AnalyticsEventTypes {
        static constexpr const char* LimitedOfferDetails = "limited_offer_details";
    };
    static constexpr int FlowPopupLevelOffset = 5;
    static constexpr int FlowPopupLevelInterval = 6;
    static constexpr const char* RewardsFileName = "EventData/LimitedTimeOfferRewards{0}";
    static constexpr const char* NotificationDataFileName = "LimitedTimeOfferNotificationData";
    static constexpr const char* PurchaseSource = "limited_time_offer";

    static bool IsActive();
    static int StartTime();
    static int EndTime();
    // The bundle data of the configured file, reloaded when that number changes.
    static const LimitedTimeOfferRewards& Rewards();
    static const LimitedTimeOfferNotificationData& NotificationData();

    // Start-up hooks, before and after the first scene.
    static void Init();
    static void LateInit();
    static void OnSceneUnload(SceneType scene);
    static void UpdateEventStatus();

    static LimitedTimeOfferPersistedData GetPersistedData();
    static void SetPersistedData(const LimitedTimeOfferPersistedData& data);
    static void ResetPersistedData();
    static std::vector<int> GetOpenedCardIndices();
    static std::vector<int> GetBoughtBundleIndices();
    static bool IsContinueClicked();
    static void SetContinueClicked();
    static void SetOpenedCardIndex(int index);
    static void SetBoughtBundleIndex(int index);

    static int GetBundleIndexWithRewardOrder(int order);
    static int GetNextBundleIndexToOpen();
    static std::vector<int> GetOfferedBundleIndices();
    static std::vector<int> GetOfferedBundleIndicesNotPurchased();
    static std::optional<IAPItemType> GetIapItemTypeByBundleIndices(const std::vector<int>& bundleIndices);
    static bool AreAllCardsOpened();
    static bool AreAllBundlesPurchased();
    static bool IsLimitedTimeOfferItem(IAPItemType type);

    // After the store reported a purchase of these bundles: records them,
    // then the purchase-success screen and the reward screen with their
    // rewards, after which the offer screen opens again.
    static void OnPurchaseSuccess(const std::vector<int>& bundleIndices);
    static void ShowRewardScreen(std::vector<RewardData> rewards);
    static std::string GetRemainingTimeString();
    static int GetDiscount(IAPItemType type);
    static bool ShouldShowPopupInFlow();
    static void OnPopupClose();
    static void ScheduleNotification(std::vector<NotificationContent>& contents, int dayOffset, int hour);
    // Debug console: a fresh record, then the menu again.
    static void ResetOfferSR();

    // Appended to the rewards shown after the next purchase, then cleared.
    static std::vector<RewardData>& ExternalRewards();
    static std::map<LimitedTimeOfferCardCustomItem, std::function<const engine::Sprite*()>>& CustomSpriteEvaluators();
    static engine::Sink<int> AfterCardOpen();
    static engine::Sink<> OnResetData();
    static void RaiseAfterCardOpen(int openedCards);
    static bool& IsScreenClosedAfterEventComplete();
};

}  // namespace quorlin
