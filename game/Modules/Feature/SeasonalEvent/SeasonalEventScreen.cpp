/*
 * Shows the event's progress bar, its stage items and the offer, and reports back to the flow that
 * opened it. Prepare takes the flow's callback, sets up the items and then starts
 * UpdateProgressVisual, which either jumps to the final state or runs two tweens that unlock items
 * on the way. IAPClick starts the purchase, and OnPurchaseResult passes the recorded rewards on to
 * the reward screen. HideScreen and OnDroppedBySceneChange both end in RunOnComplete, which lets
 * the flow go on.
 */
#include "game/Modules/Feature/SeasonalEvent/SeasonalEventScreen.h"

#include <fmt/format.h>

#include <cmath>

#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/RectTransform.h"
#include "engine/TemplateFields.h"
#include "engine/Text.h"
#include "engine/Transform.h"
#include "game/Modules/Audio/AudioManager.h"
#include "game/Modules/Feature/SeasonalEvent/SeasonalEventData.h"
#include "game/Modules/Feature/SeasonalEvent/SeasonalEventHelper.h"
#include "game/Modules/Feature/SeasonalEvent/SeasonalEventScreenItem.h"
#include "game/Modules/Monetization/InAppPurchasing/IAPHelper.h"
#include "game/Modules/Monetization/Shop/ShopItem.h"
#include "game/Modules/UI/NuboButton.h"
#include "game/Modules/UI/RewardScreen/RewardScreenHelper.h"
#include "game/Modules/UI/RewardScreen/RewardScreenParameters.h"
#include "game/Modules/UI/ScreenManager.h"
#include "game/Modules/Utility/Config/ConfigSystem.h"

namespace quorlin {
namespace {

using F = engine::TemplateFields;
using ItemState = SeasonalEventScreenItemState;
constexpr const char* kContext = "SeasonalEventScreen";

bool IsCombo() { return SeasonalEventHelper::GetActiveEventType() == SeasonalEventGamePlayType::Combo; }
AudioType Music() { return IsCombo() ? AudioType::ValentineThemeMusic : AudioType::SeasonalEventMusic; }

// Answers null for an empty or unknown path, so parts that a template leaves out are skipped by
// the callers.
engine::GameObject* Part(const engine::Component& owner, const std::string& path) {
    engine::Transform* t = path.empty() ? nullptr : owner.GetTransform()->Find(path);
    return t ? t->GetGameObject() : nullptr;
}

}  // namespace

void SeasonalEventScreen::Deserialize(const nlohmann::json& data) {
    fill.SetPath(F::String(data, "fill", "", kContext));
    progressText.SetPath(F::String(data, "progressText", "", kContext));
    closeButton.SetPath(F::String(data, "closeButton", "", kContext));
    IapButton = F::String(data, "IapButton", "", kContext);
    disabledIAPButton = F::String(data, "disabledIAPButton", "", kContext);
    // Item k stands for stage k + 1, so the order in the template matters. An entry that is not a
    // string is skipped, which moves the later ones one stage down.
    Items.clear();
    if (const auto it = data.find("items"); it != data.end() && it->is_array())
        for (const auto& path : *it)
            if (path.is_string()) Items.emplace_back().SetPath(path.get<std::string>());
    infoText.SetPath(F::String(data, "infoText", "", kContext));
    tooltipText1.SetPath(F::String(data, "tooltipText1", "", kContext));
    tooltipText2.SetPath(F::String(data, "tooltipText2", "", kContext));
    atLeastHexCode = F::String(data, "atLeastHexCode", atLeastHexCode, kContext);
    SliderFillDuration = F::Float(data, "SliderFillDuration", SliderFillDuration, kContext);
}

SeasonalEventScreenItem* SeasonalEventScreen::Item(size_t index) const {
    return index < Items.size() ? Items[index].Get(*this) : nullptr;
}

// Attaches the listeners and keeps their handles for OnDestroy. The tooltips get their thresholds
// here, whereas the info text is written anew by Prepare.
void SeasonalEventScreen::PrepareOnce() {
    if (NuboButton* close = closeButton.Get(*this))
        _closeListener = close->AddListener(engine::WeakCall(this, &SeasonalEventScreen::CloseClick));
    if (engine::GameObject* buy = Part(*this, IapButton))
        if (auto* button = buy->GetComponent<NuboButton>())
            _buyListener = button->AddListener(engine::WeakCall(this, &SeasonalEventScreen::IAPClick));
    const auto phases = SeasonalEventHelper::Phases();
    // fmt::runtime is needed because the text is picked at run time, which fmt's compile-time
    // format check does not accept.
    if (auto* text = tooltipText1.Get(*this))
        text->SetText(fmt::format(fmt::runtime(IsCombo() ? "Reach {0} Puffy Hearts to unlock Grand Valentine's Offer"
                                                         : "Reach {0} Santa hats to unlock Starter Christmas Offer"),
                                  phases[1]));
    if (auto* text = tooltipText2.Get(*this))
        text->SetText(
            fmt::format(fmt::runtime(IsCombo() ? "Reach {0} Puffy Hearts to unlock Legendary Valentine's Offer"
                                               : "Reach {0} Santa hats to unlock Grand Christmas Offer"),
                        phases[2]));
}

void SeasonalEventScreen::Prepare(const std::shared_ptr<BaseScreenParameters>& parameters) {
    BaseScreen::Prepare(parameters);
    // The cast gives null for missing parameters or those of another type; the screen then opens
    // without animations and without a callback.
    auto own = std::dynamic_pointer_cast<SeasonalEventScreenParameters>(parameters);
    shouldPlayAnimations = own && own->IsFromFlow;
    onComplete = own ? std::move(own->OnComplete) : nullptr;
    // The caller may hold the same parameters, and a moved-from function has an unspecified state,
    // so it is emptied explicitly.
    if (own) own->OnComplete = nullptr;

    // One of the two buttons is active at a time, the disabled one until stage 1 is reached.
    const bool canBuy = SeasonalEventHelper::GetActivePhase() > 0;
    if (engine::GameObject* buy = Part(*this, IapButton)) buy->SetActive(canBuy);
    if (engine::GameObject* disabled = Part(*this, disabledIAPButton)) disabled->SetActive(!canBuy);
    // The items need their states before UpdateProgressVisual, which may call UnlockTheItem on
    // them right away.
    PrepareInfoItems();
    UpdateProgressVisual();
    SeasonalEventHelper::UpdateShownData();
    for (const std::string& path : {IapButton, disabledIAPButton})
        if (engine::GameObject* button = Part(*this, path))
            if (auto* price = button->GetComponent<ShopItemButton>())
                price->Prepare(IAPItemType::seasonal_event, "", "");
    AudioManager::PlayMusic(Music());
    const auto phases = SeasonalEventHelper::Phases();
    if (auto* text = infoText.Get(*this)) {
        const bool timeLimited = SeasonalEventHelper::GetActiveEventType() == SeasonalEventGamePlayType::TimeLimited;
        text->SetText(
            fmt::format(fmt::runtime(timeLimited ? "Beat levels within the time limit to collect hats. Collect "
                                                   "<color={0}>at least </color>{1} hats or save up {2} for an even "
                                                   "greater deal."
                                                 : "Build up your combo and collect more hearts. Collect <color={0}>at "
                                                   "least </color>{1} hearts or save up {2} for an even greater deal."),
                        atLeastHexCode, phases[1], phases[2]));
    }
}

void SeasonalEventScreen::PrepareInfoItems() {
    engine::Image* fillImage = fill.Get(*this);
    const float height = fillImage ? fillImage->GetGameObject()->GetRectTransform()->GetRect().height : 0;
    const auto phases = SeasonalEventHelper::Phases();
    const int total = SeasonalEventHelper::GetTotalProgressDuration();
    const int progress = SeasonalEventData::GetPersistedData().Progress;
    const auto& rewards = SeasonalEventData::EventRewards().Phases;
    for (int k = static_cast<int>(Items.size()) - 1; k >= 0; --k) {
        SeasonalEventScreenItem* item = Item(static_cast<size_t>(k));
        // Items beyond the stages are left as they are: with three phase values, k can be 0 or 1.
        if (!item || static_cast<size_t>(k + 1) >= phases.size()) continue;
        const int needed = phases[static_cast<size_t>(k + 1)];
        if (engine::RectTransform* rect = item->GetGameObject()->GetRectTransform()) {
            // The pivot is on the item's top edge and the anchors on the parent's bottom edge, so
            // y lifts that top edge to the threshold. A stage at 50 of 100 on a bar 400 high gets
            // y = 200.
            rect->SetPivot({0.5f, 1});
            rect->SetAnchorMin({0, 0});
            rect->SetAnchorMax({1, 0});
            const float y = total > 0 ? height * static_cast<float>(needed) / static_cast<float>(total) : 0;
            rect->SetAnchoredPosition({rect->GetAnchoredPosition().x, y});
        }
        // With thresholds 50 and 100, a progress of 70 makes item 0 UnlockedLast and leaves item 1
        // Locked; at 100 item 0 becomes UnlockedPrev and item 1 UnlockedLast.
        ItemState state = ItemState::Locked;
        if (progress >= needed) {
            const bool higherReached =
                static_cast<size_t>(k + 2) < phases.size() && progress >= phases[static_cast<size_t>(k + 2)];
            state = higherReached ? ItemState::UnlockedPrev : ItemState::UnlockedLast;
        }
        // Static, so the choice below can refer to it for a stage without rewards and needs no
        // copy of the list.
        static const std::vector<RewardData> kNone;
        item->Prepare(static_cast<size_t>(k) < rewards.size() ? rewards[static_cast<size_t>(k)].RewardData : kNone,
                      needed, BaseSortingOrder, state, shouldPlayAnimations);
    }
}

// A total of 0 also gives FullText, matching the full bar drawn for it.
void SeasonalEventScreen::SetProgressText(int shown, int total) {
    if (auto* text = progressText.Get(*this)) text->SetText(shown >= total ? FullText : std::to_string(shown));
}

// Resets the bar, then shows the final state at once or counts up to it. The tweens carry this
// screen as their target, so the Kill at the start ends those of an earlier call, which would
// otherwise go on writing to the same bar and text.
void SeasonalEventScreen::UpdateProgressVisual() {
    engine::Tweens::Kill(this);
    engine::Image* fillImage = fill.Get(*this);
    if (fillImage) fillImage->SetFillAmount(0);
    if (auto* text = progressText.Get(*this)) text->SetText("0");
    const int progress = SeasonalEventData::GetPersistedData().Progress;
    const int total = SeasonalEventHelper::GetTotalProgressDuration();
    const float ratio = total > 0 ? static_cast<float>(progress) / static_cast<float>(total) : 1.0f;
    const auto phases = SeasonalEventHelper::Phases();
    if (!shouldPlayAnimations) {
        if (fillImage) fillImage->SetFillAmount(ratio);
        SetProgressText(progress, total);
        for (size_t k = 0; k < Items.size(); ++k)
            if (SeasonalEventScreenItem* item = Item(k); item && k + 1 < phases.size() && progress >= phases[k + 1])
                item->UnlockTheItem(false);
        return;
    }
    if (progress > 0) AudioManager::PlayAudio(AudioType::SeasonalEventSliderFill);
    // Counts the items unlocked in this run and is also the index of the next one, so it has to
    // start at 0 for each run.
    _unlockedDuringCount = 0;
    engine::Tweens::Virtual(0, ratio, SliderFillDuration,
                            engine::WeakCall(this,
                                             [progress, total](SeasonalEventScreen& self, float value) {
                                                 if (auto* image = self.fill.Get(self)) image->SetFillAmount(value);
                                                 self.SetProgressText(progress, total);
                                             }))
        .SetEase(engine::Ease::OutQuad)
        .SetUpdate(true)
        .SetTarget(this);
    // Made after the fill, so each step writes the running number last.
    engine::Tweens::Virtual(0, static_cast<float>(progress), SliderFillDuration,
                            engine::WeakCall(this,
                                             [total, phases](SeasonalEventScreen& self, float value) {
                                                 // Rounded, so 49.6 already shows 50 and meets a
                                                 // threshold of 50.
                                                 const int shown = static_cast<int>(std::lround(value));
                                                 self.SetProgressText(shown, total);
                                                 if (self._unlockedDuringCount >= 2) return;
                                                 const size_t next = static_cast<size_t>(self._unlockedDuringCount);
                                                 if (next + 1 < phases.size() && shown >= phases[next + 1]) {
                                                     if (SeasonalEventScreenItem* item = self.Item(next))
                                                         item->UnlockTheItem(true);
                                                     // Counted even when the item is missing, so a gap in
                                                     // the template does not block the next stage.
                                                     ++self._unlockedDuringCount;
                                                 }
                                             }))
        .SetEase(engine::Ease::OutQuad)
        .SetUpdate(true)
        .SetTarget(this);
}

void SeasonalEventScreen::IAPClick() {
    if (SeasonalEventHelper::IsEventCompleted()) return;
    IAPHelper::StartPurchase(IAPItemType::seasonal_event, SeasonalEventHelper::Source,
                             engine::WeakCall(this, &SeasonalEventScreen::OnPurchaseResult));
}

void SeasonalEventScreen::OnPurchaseResult(IAPResultType result) {
    // A result other than Success leaves this screen open, with its callback still pending.
    if (result != IAPResultType::Success) {
        ScreenManager::ShowScreen(ScreenType::PurchaseFail);
        return;
    }
    // The purchase notice has granted the stage's rewards and recorded the
    // purchase (also for an approval that comes later); this shows them.
    const int phase = SeasonalEventHelper::LastPurchasePhase();
    const RewardScreenType type = SeasonalEventHelper::GetRewardScreenType();
    RewardScreenHelper::ResetRewardData(type);
    // Stages count from 1, so stage 2 takes item 1; without a stage no chest is passed on.
    SeasonalEventScreenItem* item = phase >= 1 ? Item(static_cast<size_t>(phase - 1)) : nullptr;
    RewardScreenHelper::SetRewardData(type, SeasonalEventHelper::LastPurchaseRewards(),
                                      item ? item->GetChestForRewardScreen() : nullptr, nullptr);
    auto parameters = std::make_shared<RewardScreenParameters>();
    parameters->rewardScreenType = type;
    ScreenManager::ShowScreen(ScreenType::RewardScreen, parameters);
    // Hidden last, because HideScreen also runs the flow's callback, which should come after the
    // request for the reward screen.
    HideScreen();
}

void SeasonalEventScreen::CloseClick() { HideScreen(); }

// The callback is taken out of the member before it runs, so a call that leads back here, or a
// second way of closing, finds nothing left to run.
void SeasonalEventScreen::RunOnComplete() {
    if (auto complete = std::move(onComplete)) {
        onComplete = nullptr;
        complete();
    }
}

// The tweens end first so that they stop writing to a closing screen. The callback comes last,
// when the base class has hidden the screen and the music is stopped.
void SeasonalEventScreen::HideScreen(const std::string& source) {
    engine::Tweens::Kill(this);
    BaseScreen::HideScreen(source);
    AudioManager::StopMusic(Music());
    RunOnComplete();
}

// Does not go through HideScreen, so it runs the callback itself; otherwise a flow that waits for
// it would not go on.
void SeasonalEventScreen::OnDroppedBySceneChange() {
    engine::Tweens::Kill(this);
    RunOnComplete();
}

// The buttons are looked up again, since they can be missing by now, and a listener is removed
// only if one was added.
void SeasonalEventScreen::OnDestroy() {
    engine::Tweens::Kill(this);
    if (NuboButton* close = closeButton.Get(*this); close && _closeListener) close->RemoveListener(_closeListener);
    if (engine::GameObject* buy = Part(*this, IapButton))
        if (auto* button = buy->GetComponent<NuboButton>(); button && _buyListener)
            button->RemoveListener(_buyListener);
}

}  // namespace quorlin
