/*
 * Shows the running seasonal event on the map, opens its screen on a click and plays progress as
 * it comes in. Awake hides the button for a finished event, or else sets the sprites and starts
 * the bar at the delayed ratio. Progress then moves in two steps: PlayProgressAnimation sets the
 * text, starts the collect animation and stores the new ratio, and the animation's own event calls
 * PlayCollectSound, which moves the bar to it. Timer, progress and purchase subscriptions last
 * while the component is enabled; the click and animation ones last until it is destroyed.
 */
#include "game/Modules/Feature/SeasonalEvent/SeasonalEventButton.h"

#include <fmt/format.h>

#include "engine/AnimationEvents.h"
#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Object.h"
#include "engine/TemplateFields.h"
#include "engine/Text.h"
#include "engine/Transform.h"
#include "engine/TweenShortcuts.h"
#include "game/Modules/Audio/AudioManager.h"
#include "game/Modules/Feature/SeasonalEvent/SeasonalEventHelper.h"
#include "game/Modules/Feature/SeasonalEvent/SeasonalEventScreen.h"
#include "game/Modules/UI/NuboButton.h"
#include "game/Modules/UI/ScreenManager.h"
#include "game/Modules/Utility/Timer/TimerHelper.h"

namespace quorlin {
namespace {

using F = engine::TemplateFields;
constexpr const char* kContext = "SeasonalEventButton";
constexpr const char* kCollectState = "Collect";

std::vector<std::string> Strings(const nlohmann::json& data, const char* key) {
    // Entries that are not strings are skipped and the later ones move up, so ["a", 3, "b"] gives
    // two names with "b" at index 1. Awake uses the event type as index into these lists, so order
    // matters.
    std::vector<std::string> out;
    if (const auto it = data.find(key); it != data.end() && it->is_array())
        for (const auto& v : *it)
            if (v.is_string()) out.push_back(v.get<std::string>());
    return out;
}

}  // namespace

void SeasonalEventButton::Deserialize(const nlohmann::json& data) {
    notification = F::String(data, "notification", "", kContext);
    collectAnimation = F::String(data, "collectAnimation", "", kContext);
    collectImage = F::String(data, "collectImage", "", kContext);
    buttonFeedBack.SetPath(F::String(data, "buttonFeedBack", "", kContext));
    collectText.SetPath(F::String(data, "collectText", "", kContext));
    slider.SetPath(F::String(data, "slider", "", kContext));
    icon.SetPath(F::String(data, "icon", "", kContext));
    shadow.SetPath(F::String(data, "shadow", "", kContext));
    icons = Strings(data, "icons");
    shadows = Strings(data, "shadows");
    // The field's current value is passed as the default, so a template without this entry keeps
    // it.
    SliderDuration = F::Float(data, "SliderDuration", SliderDuration, kContext);
}

engine::GameObject* SeasonalEventButton::Part(const std::string& path) const {
    // An empty path means the part is not used and gives null, "." means the button's own object,
    // and other paths are searched from the button's transform.
    engine::Transform* t = path.empty() ? nullptr : path == "." ? GetTransform() : GetTransform()->Find(path);
    return t ? t->GetGameObject() : nullptr;
}

void SeasonalEventButton::Awake() {
    // Returning here leaves the click listener and both animation subscriptions unset, which
    // OnDestroy has to allow for.
    if (SeasonalEventHelper::IsEventCompleted() || SeasonalEventHelper::IsEventTimeEnded()) {
        GetGameObject()->SetActive(false);
        return;
    }
    // The delayed ratio is where the bar stands before progress is played; PlayCollectSound later
    // moves it on from there.
    if (auto* fill = slider.Get(*this)) fill->SetFillAmount(SeasonalEventHelper::GetDelayedProgressRatio());
    const size_t form = static_cast<size_t>(SeasonalEventHelper::GetActiveEventType());
    // The event type picks the sprite, so type 1 takes icons[1]. A list too short for the type
    // leaves the template's sprite in place, and the two lists are checked separately because
    // their lengths may differ.
    if (form < icons.size()) {
        if (auto* image = icon.Get(*this)) image->SetSprite(icons[form]);
        // The flying copy in the collect animation gets the same sprite as the button's icon.
        if (engine::GameObject* collect = Part(collectImage))
            if (auto* image = collect->GetComponent<engine::Image>()) image->SetSprite(icons[form]);
    }
    if (form < shadows.size())
        if (auto* image = shadow.Get(*this)) image->SetSprite(shadows[form]);
    if (NuboButton* button = GetComponent<NuboButton>())
        _listener = button->AddListener(engine::WeakCall(this, &SeasonalEventButton::OnClick));
    if (engine::GameObject* marker = Part(notification)) marker->SetActive(false);
    if (engine::GameObject* collect = Part(collectAnimation)) {
        // The name must equal the event set in the animation clip; without that event the bar
        // would not move after progress.
        _collectEvent = engine::AnimationEvents::Subscribe(
            collect, "PlayCollectSound",
            engine::WeakCall(
                this, [](SeasonalEventButton& self, const engine::AnimationEvent&) { self.PlayCollectSound(); }));
        auto* animator = collect->GetComponent<engine::Animator>();
        // Entering the collect state shows the animated children and entering another state hides
        // them again.
        if (animator)
            _collectState = animator->OnStateEnter().Subscribe(engine::WeakCall(
                this,
                [](SeasonalEventButton& self, const std::string& state) { self.ShowPop(state == kCollectState); }));
        // The subscription reports only later changes, so the children are matched once to the
        // state the animator is in now. Without an animator they are hidden.
        ShowPop(animator && animator->IsInState(kCollectState));
    }
}

void SeasonalEventButton::ShowPop(bool shown) {
    if (engine::GameObject* collect = Part(collectAnimation))
        for (engine::Transform* child : collect->GetTransform()->Children()) child->GetGameObject()->SetActive(shown);
}

void SeasonalEventButton::OnEnable() {
    // Taken here and dropped in OnDisable, so a disabled button gets no ticks, progress or
    // purchase calls and an enabled one subscribes afresh.
    _timer = TimerHelper::RegisterToTimer(engine::WeakCall(this, &SeasonalEventButton::UpdateNotification));
    _progress = SeasonalEventHelper::OnProgress().Subscribe(
        engine::WeakCall(this, &SeasonalEventButton::PlayProgressAnimation));
    _purchase =
        SeasonalEventHelper::onEventPurchase().Subscribe(engine::WeakCall(this, &SeasonalEventButton::OnEventPurchase));
}

void SeasonalEventButton::OnDisable() {
    _timer.Reset();
    _progress.Reset();
    _purchase.Reset();
}

void SeasonalEventButton::OnDestroy() {
    // Stops the bar's tween, which PlayCollectSound marked with this component as its target.
    engine::Tweens::Kill(this);
    _collectEvent.Reset();
    _collectState.Reset();
    // The handle is empty when Awake returned early or found no button, and then there is nothing
    // to remove.
    if (NuboButton* button = GetComponent<NuboButton>(); button && _listener) button->RemoveListener(_listener);
}

void SeasonalEventButton::OnClick() {
    auto parameters = std::make_shared<SeasonalEventScreenParameters>();
    // Tells the screen that a click opened it and not the menu flow.
    parameters->IsFromFlow = false;
    ScreenManager::ShowScreen(SeasonalEventHelper::GetActiveEventScreenType(), parameters, "", "menu");
}

void SeasonalEventButton::UpdateNotification() {
    if (engine::GameObject* marker = Part(notification))
        marker->SetActive(SeasonalEventHelper::IsNotificationAvailable());
}

void SeasonalEventButton::PlayProgressAnimation(int amount, float ratio) {
    // No gain means no sound, no "+0" and no animation; the ratio passed with it is not stored
    // either.
    if (amount == 0) return;
    AudioManager::PlayAudio(AudioType::RewardBoostersHitToButton);
    if (auto* text = collectText.Get(*this)) text->SetText(fmt::format("+{0}", amount));
    if (engine::GameObject* collect = Part(collectAnimation))
        if (auto* animator = collect->GetComponent<engine::Animator>()) animator->Play(kCollectState);
    // Held until the animation's event fires, so the bar moves when the collected item lands and
    // not when progress is reported. If a second report comes first, the bar goes straight to the
    // later ratio.
    progressRate = ratio;
}

void SeasonalEventButton::PlayCollectSound() {
    if (auto* feedback = buttonFeedBack.Get(*this)) feedback->Play("Feedback");
    // The target set here is what lets OnDestroy find and stop the tween.
    if (auto* fill = slider.Get(*this)) engine::Tweens::FillAmount(fill, progressRate, SliderDuration).SetTarget(this);
    AudioManager::PlayAudio(AudioType::x2Sticker);
}

void SeasonalEventButton::OnEventPurchase() { GetGameObject()->SetActive(false); }

}  // namespace quorlin
