/*
 * Fills one quest row from its quest data and today's stored progress, and hands a press of its
 * claim button to the owning screen. Init works out from progress and target which button shows
 * and how full the bar is. The row stores no claim itself: the screen's TryClaimItem decides and
 * records it, and the row marks itself claimed only after a true answer. The delayed start of the
 * star's idle look is a tween with the row as its target, so it ends with the row.
 */
#include "game/Modules/Feature/DailyQuest/DailyQuestItem.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/RectTransform.h"
#include "engine/Slider.h"
#include "engine/TemplateFields.h"
#include "engine/Text.h"
#include "engine/Tween.h"
#include "game/Modules/Feature/DailyQuest/DailyQuestConstants.h"
#include "game/Modules/Feature/DailyQuest/DailyQuestHelper.h"
#include "game/Modules/Feature/DailyQuest/DailyQuestScreen.h"
#include "game/Modules/UI/NuboButton.h"

namespace quorlin {
namespace {
constexpr const char* kContext = "DailyQuestItem";

void SetShown(engine::Component* c, bool shown) {
    if (c) c->GetGameObject()->SetActive(shown);
}

void PlayState(engine::Animator* animator, const char* state) {
    if (!animator) return;
    if (!animator->HasState(state)) {
        engine::Log::Error(std::string(kContext) + ": the star has no state " + state);
        return;
    }
    animator->Play(state);
}
}  // namespace

// Sets the owner before the shared Init. The two-argument form leaves the owner alone, so a row
// that never had one stops at the owner check in ClaimItem.
void DailyQuestItem::Init(DailyQuestScreen* owner, const DailyQuestItemData& quest, bool claimed) {
    screen = engine::Tracked<DailyQuestScreen>(owner);
    Init(quest, claimed);
}

void DailyQuestItem::Init(const DailyQuestItemData& quest, bool claimed) {
    data = quest;
    isClaimed = claimed;
    // At least 1, because the bar divides by it; a target of 0 reads as "0/1" with no progress.
    const int target = std::max(1, data.target);
    const int progress = DailyQuestHelper::GetDailyQuestProgression(data.questId);
    if (engine::Text* text = progressBarText.Get(*this))
        text->SetText(fmt::format("{0}/{1}", std::min(progress, target), target));
    // Uses the uncapped progress, while the text is capped: progress 7 of target 5 is ready and
    // shows "5/5".
    readyToClaim = progress >= target;
    NuboButton* enabled = ClaimButton();
    SetShown(enabled, !claimed && readyToClaim);
    // The exact opposite of the condition above, so one of the two buttons shows at a time.
    SetShown(ClaimButtonDisabled.Get(*this), claimed || !readyToClaim);
    // ClaimItem switches the button off after a claim; a row filled again for another quest must
    // be pressable.
    if (enabled) enabled->SetInteractable(true);
    if (engine::Slider* bar = progressBar.Get(*this))
        bar->SetValue(std::clamp(static_cast<float>(progress) / static_cast<float>(target), 0.0f, 1.0f));
    if (engine::Text* text = starRewardText.Get(*this)) text->SetText(fmt::format("{0}", data.star));
    UpdateDescriptionText(data.questId, data.target);
    // The stars of the list twinkle out of step.
    engine::Tweens::Kill(this);
    engine::Tweens::DelayedCall(
        engine::Random::Range(0.0f, 1.0f),
        engine::WeakCall(this, [](DailyQuestItem& self) { PlayState(self.starIcon.Get(self), "DailyQuestStarIdle"); }))
        .SetTarget(this);
    if (enabled) {
        // Init runs again when the screen is reopened; without this, one press would call
        // ClaimItem once for each Init so far.
        enabled->ClearListeners();
        enabled->AddListener(engine::WeakCall(this, &DailyQuestItem::ClaimItem));
    }
}

void DailyQuestItem::ClaimItem() {
    if (isClaimed) return;
    DailyQuestScreen* owner = screen.Get();
    // A refusal, as during another claim or a pending ad, leaves the row unchanged, so the player
    // can press again.
    if (!owner || !owner->TryClaimItem(*this)) return;
    if (NuboButton* button = ClaimButton()) button->SetInteractable(false);
    isClaimed = true;
}

// Deactivates the whole row, not just the button; the screen skips inactive rows when it places
// the list.
void DailyQuestItem::DisableClaimButton() { GetGameObject()->SetActive(false); }

void DailyQuestItem::UpdateDescriptionText(DailyQuestId id, int target) {
    if (engine::Text* text = questDescriptionText.Get(*this))
        text->SetText(DailyQuestConstants::GetQuestText(id, target));
}

void DailyQuestItem::PlayStarClaim() { PlayState(starIcon.Get(*this), "DailyQuestStar"); }

// Without a star icon the row's own rectangle serves, so the star flight still has a starting
// point.
engine::RectTransform* DailyQuestItem::StarIconTransform() const {
    engine::Animator* star = starIcon.Get(*this);
    return star ? star->GetGameObject()->GetRectTransform() : GetGameObject()->GetRectTransform();
}

NuboButton* DailyQuestItem::ClaimButton() const { return ClaimButtonEnabled.Get(*this); }

void DailyQuestItem::OnDestroy() { engine::Tweens::Kill(this); }

// Reads the child paths under the same keys that Serialize writes; a key renamed in one must be
// renamed in the other.
void DailyQuestItem::Deserialize(const nlohmann::json& json) {
    using F = engine::TemplateFields;
    progressBar.SetPath(F::String(json, "progressBar", "Progress", kContext));
    progressBarText.SetPath(F::String(json, "progressBarText", "Progress/Text", kContext));
    questDescriptionText.SetPath(F::String(json, "questDescriptionText", "Description", kContext));
    starRewardText.SetPath(F::String(json, "starRewardText", "Star/Amount", kContext));
    ClaimButtonEnabled.SetPath(F::String(json, "ClaimButtonEnabled", "ClaimButton", kContext));
    ClaimButtonDisabled.SetPath(F::String(json, "ClaimButtonDisabled", "ClaimButtonDisabled", kContext));
    starIcon.SetPath(F::String(json, "starIcon", "Star/Icon", kContext));
}

void DailyQuestItem::Serialize(nlohmann::json& out) const {
    out["progressBar"] = progressBar.Path();
    out["progressBarText"] = progressBarText.Path();
    out["questDescriptionText"] = questDescriptionText.Path();
    out["starRewardText"] = starRewardText.Path();
    out["ClaimButtonEnabled"] = ClaimButtonEnabled.Path();
    out["ClaimButtonDisabled"] = ClaimButtonDisabled.Path();
    out["starIcon"] = starIcon.Path();
}

}  // namespace quorlin
