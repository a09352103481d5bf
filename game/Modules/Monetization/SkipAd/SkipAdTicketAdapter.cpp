/*
 * Decides whether the shop still offers its free skip-ad ticket, and announces the claim. Two
 * stored flags close the offer: one set when a purchase containing tickets arrives below level
 * index 37, the other when the free ticket is claimed. RegisterToIAPHelper has to run before the
 * first purchase, or an early ticket purchase goes unrecorded.
 */
#include "game/Modules/Monetization/SkipAd/SkipAdTicketAdapter.h"

#include <algorithm>

#include "engine/Statics.h"
#include "game/Modules/Monetization/InAppPurchasing/IAPHelper.h"
#include "game/Modules/Utility/Inventory/InventoryHelper.h"
#include "game/Modules/Utility/Level/LevelHelper.h"
#include "game/Modules/Utility/Persistence/PersistenceManager.h"

namespace quorlin {
namespace {
struct State {
    IAPHelper::ItemBoughtHandle onItemBought;
    engine::Event<> OnFreeTicketClaimed;
};
State& S() { return engine::StaticState<State>::Get(); }
}  // namespace

void SkipAdTicketAdapter::RegisterToIAPHelper() { S().onItemBought = IAPHelper::SubscribeOnItemBought(&OnItemBought); }

void SkipAdTicketAdapter::OnItemBought(const IAPTrack& track) {
    const auto& rewards = track.BoughtItem.Rewards;
    if (std::any_of(rewards.begin(), rewards.end(),
                    [](const RewardData& r) { return r.Type == InventoryItemType::SkipAdTicket; }))
        OnSkipAdBought();
}

void SkipAdTicketAdapter::OnSkipAdBought() {
    if (LevelHelper::GetLevelIndex() < FREE_START_LEVEL)
        PersistenceManager::Set(PersistedTypes::SkipAdBoughtBeforeStartLevel, true);
}

bool SkipAdTicketAdapter::ShouldShowFreeOnShop() {
    // At index 36 the answer is false; at 37 it is true as long as both flags are unset. A ticket
    // purchase made at 37 or later sets no flag, so it leaves the offer open.
    return LevelHelper::GetLevelIndex() >= FREE_START_LEVEL &&
           !PersistenceManager::Get(PersistedTypes::SkipAdBoughtBeforeStartLevel) &&
           !PersistenceManager::Get(PersistedTypes::FreeSkipAdTicketClaimed);
}

void SkipAdTicketAdapter::AfterClaimFreeTicketClaimed() {
    // Stored before the event, so a listener that asks ShouldShowFreeOnShop already gets false.
    PersistenceManager::Set(PersistedTypes::FreeSkipAdTicketClaimed, true);
    S().OnFreeTicketClaimed.Invoke();
}

engine::Event<>::Handle SkipAdTicketAdapter::SubscribeOnFreeTicketClaimed(std::function<void()> listener) {
    return S().OnFreeTicketClaimed.Subscribe(std::move(listener));
}

int SkipAdTicketAdapter::SkipAdTicket() { return InventoryHelper::GetInventoryItem(InventoryItemType::SkipAdTicket); }

void SkipAdTicketAdapter::SkipAdTicket(int value) {
    InventoryHelper::SetInventoryItem(InventoryItemType::SkipAdTicket, value);
}

}  // namespace quorlin
