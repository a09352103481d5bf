/*
 * Connects the level's game events, screen changes and animation clip events to methods of the
 * event object, most of them virtual for the forms to override. Awake subscribes the clip events
 * and Start the hub and screen events; the handles are kept in members until OnDestroy releases
 * them. An override of Awake, Start or OnDestroy has to call the one here for this to hold.
 */
#include "game/Modules/Feature/SeasonalEvent/SeasonalEventGamePlayBase.h"

#include "engine/AnimationEvents.h"
#include "engine/Object.h"
#include "game/Modules/Audio/AudioManager.h"
#include "game/Modules/Feature/SeasonalEvent/SeasonalEventHelper.h"
#include "game/Modules/UI/ScreenManager.h"
#include "game/Modules/Utility/GameEventHub/GameEventHubHelper.h"

namespace quorlin {
namespace {

// Both screen handlers ask this one list, so a screen that pauses is also one whose closing can
// resume.
bool PausesTheEvent(ScreenType type) {
    return type == ScreenType::SettingsScreen || type == ScreenType::SpecialOffer1 ||
           type == ScreenType::SubscriptionScreen;
}

}  // namespace

void SeasonalEventGamePlayBase::Awake() {
    HandleClipEvent("PlayCollectAudio", &SeasonalEventGamePlayBase::PlayCollectAudio);
    HandleClipEvent("PlayTimeFailMissAudio", &SeasonalEventGamePlayBase::PlayTimeFailMissAudio);
    HandleClipEvent("PlayInLevelCountDown", &SeasonalEventGamePlayBase::PlayInLevelCountDown);
    HandleClipEvent("PlayInLevelTimerStart", &SeasonalEventGamePlayBase::PlayInLevelTimerStart);
    HandleClipEvent("PlayFlyAnimation", &SeasonalEventGamePlayBase::PlayFlyAnimation);
    HandleClipEvent("OnAnimComplete", &SeasonalEventGamePlayBase::OnAnimComplete);
}

void SeasonalEventGamePlayBase::HandleClipEvent(const std::string& name, void (SeasonalEventGamePlayBase::*handler)()) {
    // The wrapper drops the AnimationEvent argument, which lets plain methods such as
    // PlayCollectAudio serve as handlers.
    _clipEvents.push_back(engine::AnimationEvents::Subscribe(
        GetGameObject(), name,
        engine::WeakCall(
            this, [handler](SeasonalEventGamePlayBase& self, const engine::AnimationEvent&) { (self.*handler)(); })));
}

void SeasonalEventGamePlayBase::Start() {
    // A pointer to a virtual method dispatches on the object, so registering &B::OnFirstMove still
    // runs the form's override.
    auto call = [this](void (SeasonalEventGamePlayBase::*op)(ParameterDictionary&)) -> GameEventCallback {
        return engine::WeakCall(this, [op](SeasonalEventGamePlayBase& self, ParameterDictionary& p) { (self.*op)(p); });
    };
    std::vector<std::string> collected;
    // Forms name the parameters they fill in OnGameDistribute; the combo form adds combo_details.
    // The list goes with the fail and success registrations, the two that pass OnGameDistribute.
    CollectAnalyticsKeys(collected);
    const AnalyticsKeyList keys = collected.empty() ? AnalyticsKeyList{} : AnalyticsKeyList{collected};
    using T = GameEventType;
    using B = SeasonalEventGamePlayBase;
    _registrations.push_back(GameEventHubHelper::Register(T::OnFirstMove, call(&B::OnFirstMove), nullptr));
    _registrations.push_back(
        GameEventHubHelper::Register(T::LevelFail, call(&B::OnGameEnd), call(&B::OnGameDistribute), keys));
    _registrations.push_back(
        GameEventHubHelper::Register({T::Quit, T::EndGameOfferRejected, T::LevelSkip}, call(&B::OnGameQuit), nullptr));
    _registrations.push_back(GameEventHubHelper::Register(T::EndGameOfferUsed, call(&B::OnGameAccept), nullptr));
    _registrations.push_back(
        GameEventHubHelper::Register(T::LevelSuccess, call(&B::OnGameSuccess), call(&B::OnGameDistribute), keys));
    _registrations.push_back(GameEventHubHelper::Register(T::MoveSuccess, nullptr, call(&B::OnSuccessfulMove)));
    // EndGameOfferUsed is registered a second time, now with OnEgoUse in the other callback
    // position; OnGameAccept is registered for it above.
    _registrations.push_back(GameEventHubHelper::Register(T::EndGameOfferUsed, nullptr, call(&B::OnEgoUse)));
    _registrations.push_back(
        GameEventHubHelper::Register(T::OnUnpredictedMoveFail, nullptr, call(&B::OnUnpredictedMoveFail)));
    _screenOpened = ScreenManager::OnScreenOpened().Subscribe(engine::WeakCall(this, &B::OnAnyScreenOpen));
    _screenClosed = ScreenManager::OnScreenClosed().Subscribe(engine::WeakCall(this, &B::OnAnyScreenClose));
}

void SeasonalEventGamePlayBase::OnDestroy() {
    _registrations.clear();
    _screenOpened.Reset();
    _screenClosed.Reset();
    _clipEvents.clear();
}

void SeasonalEventGamePlayBase::OnAnyScreenOpen(ScreenType type) {
    if (PausesTheEvent(type)) OnGamePause();
}

void SeasonalEventGamePlayBase::OnAnyScreenClose(ScreenType type) {
    // Closing one panel while another is still open keeps the event paused.
    if (PausesTheEvent(type) && !ScreenManager::isAnyPanelOpen()) OnGameResume();
}

// An override that does not call this leaves gameEnded and EventActiveKey unset.
void SeasonalEventGamePlayBase::OnGameSuccess(ParameterDictionary& parameters) {
    gameEnded = true;
    parameters.Set(SeasonalEventHelper::EventActiveKey, true);
}

void SeasonalEventGamePlayBase::PlayCollectAudio() { AudioManager::PlayAudio(AudioType::RewardBoostersHitToButton); }
void SeasonalEventGamePlayBase::PlayTimeFailMissAudio() { AudioManager::PlayAudio(AudioType::TimeFailedMissed); }
void SeasonalEventGamePlayBase::PlayInLevelCountDown() { AudioManager::PlayAudio(AudioType::InLevelCountDown); }
void SeasonalEventGamePlayBase::PlayInLevelTimerStart() { AudioManager::PlayAudio(AudioType::InLevelTimerStart); }
void SeasonalEventGamePlayBase::PlayFlyAnimation() { AudioManager::PlayAudio(AudioType::x2Fly); }

void SeasonalEventGamePlayBase::OnAnimComplete() {
    // The callback is taken out and the member emptied before the call, so it runs once per
    // assignment and may set a new onComplete itself. A moved-from std::function has no guaranteed
    // content, hence the explicit nullptr.
    if (auto action = std::move(onComplete)) {
        onComplete = nullptr;
        action();
    }
}

}  // namespace quorlin
