#pragma once
#include <array>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "engine/Event.h"
#include "game/Modules/Monetization/InAppPurchasing/IAPTrack.h"
#include "game/Modules/Monetization/Shop/ShopItemType.h"
#include "game/Modules/UI/ScreenType.h"
#include "game/Modules/Utility/Persistence/PersistedItem.h"

namespace quorlin {

enum class SpecialOfferTrackType { Normal = 0 };

// A track's steps and the levels on which its pop-up reminds the player:
// (from, to, every).
struct SpecialOfferInfo {
    int stepCount = 0;
    std::vector<std::tuple<int, int, int>> reminders;
};

// The special-offer ladder: seven bundles bought once each, in order. Step 0
// is the no-ads offer, steps 1 to 5 the bundles, step 6 the last bundle that
// stays on sale. The bought steps are one JSON list of bools under
// "BoughtSpecialOffers".
class SpecialOfferHelper {
public:
    struct PersistedTypes {
        static inline const PersistedItem<std::string> BoughtSpecialOffers{"BoughtSpecialOffers", ""};
    };
    static constexpr int STEP_COUNT = 7;
    using Steps = std::array<bool, STEP_COUNT>;

    // Start-up hook before the first scene: follows the purchases.
    static void Init();
    // A restored product granting no-ads marks step 0; a special-offer product
    // delivered by the store (also one approved long after its screen closed)
    // marks its own step.
    static void OnIAP(const IAPTrack& track);

    // For Normal only: marks the step and raises OnSpecialOfferUpdate.
    static void SpecialOfferBought(SpecialOfferTrackType type, int step);
    // The stored steps: an empty text gives (and stores) seven false steps, a
    // shorter list is widened to seven and stored again; an unreadable one is
    // logged and read as none bought.
    static Steps GetSpecialOfferSteps();
    // Marks one step bought and stores the list; 21 (special_offer_7's
    // product value) is step 6.
    static void SetSpecialOfferStep(int step);
    static void SetSpecialOfferSteps(const Steps& steps);
    static void TriggerSpecialOfferUpdate();
    static bool IsNoAdsBought();

    // The first step not bought, from step 0 on levels 11, 14 and 17 when
    // the no-ads structure is on, else from step 1; the last step when all
    // are bought. 0 for any other track.
    static int GetStep(SpecialOfferTrackType type);
    // "SpecialOffer{step + 1}"; None when there is no such screen.
    static ScreenType StepToScreenType(int step);
    // Whether the pop-up opens after a win that brought the player to `level`,
    // and with which screen.
    static bool ShouldShowOfferScreen(SpecialOfferTrackType type, int level, ScreenType& screen);
    // The special-offer entries the shop may show, in step order: at most one
    // from the end-game offer (never the no-ads offer), at most two otherwise.
    static std::vector<ShopItemType> GetBundleSpecialOffersToShow(bool isEgo, bool hideSpecialOffersWithoutLife);

    static const std::map<SpecialOfferTrackType, SpecialOfferInfo>& offerInfos();
    static engine::Sink<> OnSpecialOfferUpdate();
};

}  // namespace quorlin
