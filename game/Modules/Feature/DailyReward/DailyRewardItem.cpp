/*
 * Shows one day of the login calendar and plays its claim. Prepare sets the texts, marks, button
 * and idle animation from the day's distance to the claimable one, and keeps the flags that later
 * pick the claim clip, so it has to run before Claim. Claim stores a callback and arms two ways to
 * finish, the clip's event and a timer. Both lead to OnClaimEnd, which runs the callback at most
 * once.
 */
#include "game/Modules/Feature/DailyReward/DailyRewardItem.h"

#include <fmt/format.h>

#include "engine/AnimationEvents.h"
#include "engine/Animator.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/TemplateFields.h"
#include "engine/Text.h"
#include "engine/Transform.h"
#include "engine/Tween.h"
#include "game/Modules/Audio/AudioManager.h"
#include "game/Modules/Utility/Inventory/InventoryHelper.h"

namespace quorlin {
namespace {
constexpr const char* kContext = "DailyRewardItem";
}  // namespace

// The delayed calls carry this item as their target, so this drops any still waiting; a pending
// claim callback is not run.
void DailyRewardItem::OnDestroy() { engine::Tweens::Kill(this); }

engine::Animator* DailyRewardItem::Animator() const { return animator.Get(*this); }

engine::Button* DailyRewardItem::ClaimButton() const { return claimButton.Get(*this); }

void DailyRewardItem::PlayState(const std::string& state) { PlayState(Animator(), state); }

void DailyRewardItem::PlayState(engine::Animator* a, const std::string& state) {
    if (!a) return;
    // A missing state is logged and the animator keeps what it was playing.
    if (!a->HasState(state)) {
        engine::Log::Error(std::string(kContext) + ": the calendar animation has no state " + state);
        return;
    }
    a->Play(state);
}

// diff is the day's place relative to the claimable one: below 0 is already claimed, 0 can be
// claimed now, above 0 is still to come. With day 3 claimable, day 2 comes with -1 and day 5 with
// 2.
void DailyRewardItem::Prepare(int day, int diff, const DailyRewardItemData& data) {
    if (engine::Text* text = dayText.Get(*this)) text->SetText(fmt::format("Day {0}", day));
    isGiftBox = data.isGiftBox;
    // Claim gets no reward data, so the kind of reward is remembered here for its choice of clip.
    isLife = data.reward.Type == InventoryItemType::UnlimitedLifeTimed;
    // A claim still playing ends here, so whoever waits on it goes on.
    OnClaimEnd();
    // The burst's timer is started below, after OnClaimEnd has run; the other way round, its Kill
    // would cancel that timer too.
    if (diff < 0) {
        PlayState("ResetClaim");
    } else if (diff > 0) {
        PlayState(isGiftBox ? "ResetOpenGiftBox" : "ResetOpenCoin");
    } else if (day == 7) {
        // The seventh day's box lights up and its burst turns behind it.
        PlayState("ReadyIdleGiftBox7");
        if (engine::Animator* burst = burstAnimator.Get(*this)) {
            PlayState(burst, "DailyRewardStarbrust");
            // The turning state follows once the burst state's length has passed. The timer shares
            // the item's target, so a claim that ends earlier cancels it.
            engine::Tweens::DelayedCall(burst->GetCurrentStateLength(),
                                        engine::WeakCall(this,
                                                         [](DailyRewardItem& self) {
                                                             self.PlayState(self.burstAnimator.Get(self),
                                                                            "DailyRewardStarbrustTurn");
                                                         }))
                .SetTarget(this);
        }
    } else {
        PlayState(isGiftBox ? "ReadyIdleGiftBox" : "ReadyIdleCoin");
    }
    // Set on every call, in both directions, because Claim leaves the button disabled and an item
    // may be prepared again.
    if (engine::Button* button = ClaimButton()) button->SetInteractable(diff == 0);
    SetMarks(diff == 0, diff < 0);
    const std::string amount = InventoryHelper::GetAmountString(data.reward);
    for (const auto& ref : coinTexts)
        if (engine::Text* text = ref.Get(*this)) text->SetText(amount);
}

void DailyRewardItem::Claim(std::function<void()> onComplete) {
    // Disabled before anything plays, so a second tap can't start the claim again and replace the
    // callback.
    if (engine::Button* button = ClaimButton()) button->SetInteractable(false);
    onClaimComplete = std::move(onComplete);
    SetMarks(false, true);
    // Unlimited life is tested first, so a gift box holding it plays the life clip and not the
    // plain box one.
    PlayState(isLife ? "ClaimGiftbox_Life" : isGiftBox ? "ClaimGiftBox" : "ClaimCoin");
    AudioManager::PlayAudio(AudioType::DailyRewardClaim);
    // The clip's end event completes the claim; should the clip not carry it,
    // its end does, so the menu flow never waits on a missing event.
    engine::Animator* a = Animator();
    // The subscription outlives the claim, and the Connected check keeps a later claim from adding
    // a second one.
    if (a && !_claimEnd.Connected())
        _claimEnd = engine::AnimationEvents::Subscribe(a->GetGameObject(), "OnClaimEnd",
                                                       [this](const engine::AnimationEvent&) { OnClaimEnd(); });
    // Read after PlayState, so the length is meant to be the claim clip's. The small margin lets
    // the clip's own event come first: a 1.2 second clip gets its timer at 1.25. Without an
    // animator the claim completes after 0.05 seconds.
    const float length = a ? a->GetCurrentStateLength() : 0.0f;
    engine::Tweens::DelayedCall(length + 0.05f, engine::WeakCall(this, &DailyRewardItem::OnClaimEnd)).SetTarget(this);
}

void DailyRewardItem::OnClaimEnd() {
    // Cancels the timer when the event came first. An event that comes after the timer finds no
    // callback and does nothing.
    engine::Tweens::Kill(this);
    // The callback is taken out and the member cleared before it runs, so a callback that prepares
    // or claims this item again neither runs twice nor has its new callback wiped.
    std::function<void()> complete = std::move(onClaimComplete);
    onClaimComplete = nullptr;
    if (complete) complete();
}

void DailyRewardItem::SetMarks(bool today, bool claimed) {
    if (engine::Transform* mark = todayMark.Get(*this)) mark->GetGameObject()->SetActive(today);
    if (engine::Transform* mark = claimedMark.Get(*this)) mark->GetGameObject()->SetActive(claimed);
}

void DailyRewardItem::Deserialize(const nlohmann::json& data) {
    using F = engine::TemplateFields;
    dayText.SetPath(F::String(data, "dayText", "", kContext));
    animator.SetPath(F::String(data, "animator", "", kContext));
    burstAnimator.SetPath(F::String(data, "burstAnimator", "", kContext));
    claimButton.SetPath(F::String(data, "claimButton", "", kContext));
    todayMark.SetPath(F::String(data, "todayMark", "", kContext));
    claimedMark.SetPath(F::String(data, "claimedMark", "", kContext));
    // Cleared first, so reading a template again replaces the list instead of adding to it;
    // entries that aren't strings are skipped.
    coinTexts.clear();
    if (const auto it = data.find("coinTexts"); it != data.end() && it->is_array())
        for (const auto& path : *it)
            if (path.is_string()) coinTexts.emplace_back().SetPath(path.get<std::string>());
}

void DailyRewardItem::Serialize(nlohmann::json& out) const {
    out["dayText"] = dayText.Path();
    out["animator"] = animator.Path();
    out["burstAnimator"] = burstAnimator.Path();
    out["claimButton"] = claimButton.Path();
    out["todayMark"] = todayMark.Path();
    out["claimedMark"] = claimedMark.Path();
    // Starting from an explicit array writes an item without coin texts as [] and not as null.
    nlohmann::json texts = nlohmann::json::array();
    for (const auto& ref : coinTexts) texts.push_back(ref.Path());
    out["coinTexts"] = texts;
}

}  // namespace quorlin
