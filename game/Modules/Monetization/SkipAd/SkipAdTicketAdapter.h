#pragma once
#include <functional>

#include "engine/Event.h"
#include "game/Modules/Utility/Persistence/PersistedItem.h"

namespace quorlin {

class IAPTrack;

// The bookkeeping of skip-ad tickets around the shop: whether a product with
// tickets was bought before the free ticket's level, and whether the shop's
// free ticket was taken. (The tickets themselves are spent by the rewarded
// unit in place of an advertisement.)
class SkipAdTicketAdapter {
public:
    static constexpr int FREE_START_LEVEL = 37;
    struct PersistedTypes {
        static inline const PersistedItem<bool> SkipAdBoughtBeforeStartLevel{"SkipAdBoughtBeforeStartLevel", false};
        static inline const PersistedItem<bool> FreeSkipAdTicketClaimed{"FreeSkipAdTicketClaimed", false};
    };

    // Start-up hook: hears every granted purchase.
    static void RegisterToIAPHelper();
    static void OnItemBought(const IAPTrack& track);
    static void OnSkipAdBought();
    static bool ShouldShowFreeOnShop();
    static void AfterClaimFreeTicketClaimed();
    [[nodiscard]] static engine::Event<>::Handle SubscribeOnFreeTicketClaimed(std::function<void()> listener);

    // The ticket count; setting it overwrites the stored count.
    static int SkipAdTicket();
    static void SkipAdTicket(int value);
};

}  // namespace quorlin
