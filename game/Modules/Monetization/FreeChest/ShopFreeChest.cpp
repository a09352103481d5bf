/*
 * Drives the shop card through its two stages, the free first chest and then the chests paid for
 * with an advertisement. Both claims read the current rewards, grant them delayed, step the cycle
 * and open the result screen, whose completion makes the claim button usable again. CheckClaim
 * then picks between claim button and countdown, and the countdown calls it again when it ends.
 */
#include "game/Modules/Monetization/FreeChest/ShopFreeChest.h"

#include <memory>

#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Text.h"
#include "engine/Transform.h"
#include "game/Game/ChildComponent.h"
#include "game/Modules/Monetization/FreeChest/FreeChestHelper.h"
#include "game/Modules/Monetization/FreeChest/FreeChestScreen.h"
#include "game/Modules/Monetization/InAppAdvertisementAdapter/AdManagerAdapter.h"
#include "game/Modules/Monetization/Shop/ShopHelper.h"
#include "game/Modules/UI/NuboButton.h"
#include "game/Modules/UI/ScreenManager.h"
#include "game/Modules/Utility/Inventory/InventoryHelper.h"
#include "game/Modules/Utility/Persistence/PersistenceManager.h"
#include "game/Modules/Utils/DateTimeUtils.h"

namespace quorlin {
namespace {
constexpr const char* kFreeClaimButton = "FreeClaimButton";
constexpr const char* kClaimButton = "ClaimButton";
constexpr const char* kCountdown = "Countdown";
constexpr const char* kTimeLeftText = "Countdown/TimeLeftText";
constexpr const char* kNotification = "Notification";

bool FreeChestTaken() { return PersistenceManager::Get(ShopHelper::PersistedTypes::ShopFreeOpenClaimed); }

// Grants a chest, delayed until its result screen is closed.
void Grant(const std::vector<RewardData>& rewards, const char* source) {
    for (const RewardData& reward : rewards) InventoryHelper::AddInventoryItem(reward, source, "", true);
}
}  // namespace

void ShopFreeChest::ShowPart(const char* path, bool visible) {
    if (engine::Transform* t = GetTransform()->Find(path)) t->GetGameObject()->SetActive(visible);
}

void ShopFreeChest::SetClaimInteractable(bool interactable) {
    if (auto* button = ChildComponent<NuboButton>(*this, kClaimButton)) button->SetInteractable(interactable);
}

void ShopFreeChest::Awake() {
    if (!FreeChestHelper::IsOpen()) {
        GetGameObject()->SetActive(false);
        return;
    }
    const bool taken = FreeChestTaken();
    // The free button gets its listener only while the first chest is still to be taken; the claim
    // button is wired in both cases, as it takes over within the same session.
    if (!taken)
        if (auto* free = ChildComponent<NuboButton>(*this, kFreeClaimButton))
            free->AddListener(engine::WeakCall(this, &ShopFreeChest::FreeClaim));
    ShowPart(kFreeClaimButton, !taken);
    ShowPart(kClaimButton, taken);
    if (auto* claim = ChildComponent<NuboButton>(*this, kClaimButton))
        claim->AddListener(engine::WeakCall(this, &ShopFreeChest::Claim));
}

void ShopFreeChest::OnEnable() { CheckClaim(); }

void ShopFreeChest::SetActivity(bool active) { GetGameObject()->SetActive(active && FreeChestHelper::IsOpen()); }

void ShopFreeChest::CheckClaim() {
    // Until the first chest is taken, the free button stands alone and no waiting time applies.
    if (!FreeChestTaken()) return;
    const int seconds = FreeChestHelper::GetSecondsLeftToClaim();
    ShowPart(kNotification, seconds <= 0);
    // An older countdown is stopped before a new one may start, so two routines never write the
    // same text.
    StopRoutine(countdownCoroutine);
    countdownCoroutine = {};
    ShowPart(kClaimButton, seconds <= 0);
    ShowPart(kCountdown, seconds > 0);
    // A card hidden in the hierarchy starts no routine; OnEnable checks again and starts one with
    // the seconds left by then.
    if (seconds > 0 && GetGameObject()->ActiveInHierarchy()) countdownCoroutine = StartRoutine(Countdown(seconds));
}

engine::Routine ShopFreeChest::Countdown(int seconds) {
    engine::Text* text = ChildComponent<engine::Text>(*this, kTimeLeftText);
    while (seconds > 0) {
        if (text) text->SetText(DateTimeUtils::GetSecondsString(seconds));
        co_await engine::WaitForSeconds(1);
        --seconds;
    }
    // Cleared before CheckClaim, which would otherwise stop the very routine it is called from.
    // CheckClaim reads the remaining time afresh, so if seconds are still left, a new countdown
    // follows.
    countdownCoroutine = {};
    CheckClaim();
}

void ShopFreeChest::FreeClaim() {
    if (auto* free = ChildComponent<NuboButton>(*this, kFreeClaimButton)) free->SetInteractable(false);
    ShowPart(kFreeClaimButton, false);
    PersistenceManager::Set(ShopHelper::PersistedTypes::ShopFreeOpenClaimed, true);
    // Read before OnClaim steps the cycle; afterwards the same call would give the next chest.
    const std::vector<RewardData> rewards = FreeChestHelper::GetCurrentRewards();
    Grant(rewards, "free_chest_first_open");
    // The time is not stored: the first chest for an advertisement is ready at once.
    FreeChestHelper::OnClaim(true);
    ScreenManager::ShowScreen(
        ScreenType::FreeChestScreen,
        std::make_shared<FreeChestScreenParameters>(
            rewards, engine::WeakCall(this, [](ShopFreeChest& self) { self.SetClaimInteractable(true); })));
    // The flag is set by now, so this check passes its early return and brings up the parts of the
    // second stage.
    CheckClaim();
}

void ShopFreeChest::Claim() {
    // Fixed at the press and copied into the callback, so the chest granted after the
    // advertisement is the one that was current when it began.
    const std::vector<RewardData> rewards = FreeChestHelper::GetCurrentRewards();
    SetClaimInteractable(false);
    // The card can be destroyed while the advertisement runs, so the callbacks hold a tracked
    // reference and ask it each time.
    engine::Tracked<ShopFreeChest> card(this);
    AdManagerAdapter::ShowRewardedAd(AdCallerInfo{"free_chest", ""}, [card, rewards](AdShowResult result) {
        // Only Failed ends the claim without a chest, and the button is given back for another
        // try.
        if (result == AdShowResult::Failed) {
            if (ShopFreeChest* self = card.Get()) self->SetClaimInteractable(true);
            return;
        }
        // The advertisement was watched: the chest is the player's even when
        // the card went meanwhile.
        Grant(rewards, "free_chest");
        FreeChestHelper::OnClaim(false);
        ScreenManager::ShowScreen(ScreenType::FreeChestScreen,
                                  std::make_shared<FreeChestScreenParameters>(rewards, [card] {
                                      if (ShopFreeChest* self = card.Get()) self->SetClaimInteractable(true);
                                  }));
        // OnClaim has just started the waiting time, so this swaps the claim button for the
        // countdown.
        if (ShopFreeChest* self = card.Get()) self->CheckClaim();
    });
}

}  // namespace quorlin
