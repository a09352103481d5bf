#pragma once
#include <functional>

#include "engine/Component.h"
#include "engine/Object.h"
#include "game/Modules/Analytics/ParameterDictionary.h"

namespace quorlin {

class SeasonalEventGamePlayBase;

// The seasonal event's part of the Game scene's interface: while the event
// runs (not bought, window open) it creates the event object of the
// configured form from "SeasonalEventGamePlay" + the form's name, which plays
// the form's mechanic for this one level and writes the win's collection.
class SeasonalEventGamePlayManager : public engine::Component {
public:
    static SeasonalEventGamePlayManager* Instance();
    SeasonalEventGamePlayBase* ActiveObject() const { return _activeObj.Get(); }
    // The event object's end animation before `action`; at once without one.
    void ShowCompleteAnimationIfNeeded(ParameterDictionary& parameters, std::function<void()> action);

protected:
    void Awake() override;
    void Start() override;

private:
    engine::Tracked<SeasonalEventGamePlayBase> _activeObj;
};

}  // namespace quorlin
