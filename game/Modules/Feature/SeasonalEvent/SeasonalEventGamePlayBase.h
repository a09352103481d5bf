#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/AnimationClip.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "game/Modules/Analytics/ParameterDictionary.h"
#include "game/Modules/Feature/SeasonalEvent/SeasonalEventData.h"
#include "game/Modules/UI/ScreenType.h"
#include "game/Modules/Utility/GameEventHub/GameEventRegistration.h"

namespace quorlin {

// The event object of one level: it hears the level through the game-event
// hub from its start to its destruction and writes the win's collection into
// the level-success parameters. The forms override what they play; the
// settings, offer and subscription screens pause it.
class SeasonalEventGamePlayBase : public engine::Component {
public:
    static constexpr const char* SuccessAmountKey = "seasonal_event_collection_amount";

    virtual void Prepare(SeasonalEventGamePlayType) {}
    virtual void OnGameDistribute(ParameterDictionary&) {}
    virtual void CollectAnalyticsKeys(std::vector<std::string>&) {}
    virtual void OnUnpredictedMoveFail(ParameterDictionary&) {}
    virtual void OnAnyScreenClose(ScreenType type);
    virtual void OnAnyScreenOpen(ScreenType type);
    virtual void OnSuccessfulMove(ParameterDictionary&) {}
    // The common part of a win: the level ended and the event took part.
    virtual void OnGameSuccess(ParameterDictionary& parameters);
    virtual void OnGameAccept(ParameterDictionary&) {}
    virtual void OnGameQuit(ParameterDictionary&) {}
    virtual void OnGameEnd(ParameterDictionary&) {}
    virtual void OnGamePause() {}
    virtual void OnGameResume() {}
    virtual void OnEgoUse(ParameterDictionary&) {}
    virtual void OnFirstMove(ParameterDictionary&) {}
    virtual void ShowCompleteAnimationIfNeeded(ParameterDictionary&) {}

    // Animation events of the templates.
    void PlayCollectAudio();
    void PlayTimeFailMissAudio();
    void PlayInLevelCountDown();
    void PlayInLevelTimerStart();
    void PlayFlyAnimation();
    void OnAnimComplete();

    bool gameEnded = false;
    std::function<void()> onComplete;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    // A no-argument handler for one of the object's clip events.
    void HandleClipEvent(const std::string& name, void (SeasonalEventGamePlayBase::*handler)());

private:
    std::vector<GameEventRegistration> _registrations;
    engine::Event<ScreenType>::Handle _screenOpened, _screenClosed;
    std::vector<engine::Event<const engine::AnimationEvent&>::Handle> _clipEvents;
};

}  // namespace quorlin
