#pragma once
#include <string>
#include <vector>

#include "engine/AnimationClip.h"
#include "engine/Component.h"
#include "engine/DelayedCall.h"
#include "engine/Event.h"
#include "engine/Object.h"
#include "game/Modules/Feature/WinStreakPreBooster/IndexedPaths.h"
#include "game/Modules/Monetization/PreBooster/PreBoosterType.h"

namespace quorlin {

class PreBoosterInGameVisualBase;

// The panel at the start of a level that shows the win-streak stage reached
// and the pre-boosters it brings. It opens by itself when the level started
// with a grant from the streak (else it stays hidden): the stage's title
// shows, one visual per pre-booster appears in the stage's slots, and at the
// end of the open clip each leaves the panel and plays, itemDelay apart;
// then the panel closes and hides. Delays run on unscaled time.
// Parts by path: "Stages/0" .. "Stages/<n>" (one per stage), an Animator on
// the object with the states "WinStreakPreBoosterInGameOpen" and
// "WinStreakPreBoosterInGameClose", whose clips end with the events
// "OnOpenAnimationComplete" and "OnCloseAnimationComplete".
//   {"type": "WinStreakPreBoosterInGame", "itemDelay": 0.3,
//    "winStreakPreBoosterInGameRefs": [{"index": 1, "itemParents": ["Slots/1/0"]}, ...]}
class WinStreakPreBoosterInGame : public engine::Component {
public:
    // {index, itemParents}: the paths of the slots of one stage's items.
    using WinStreakPreBoosterInGameRef = IndexedPaths;

    void Init(int stage, const std::vector<PreBoosterType>& rewards);
    void OnOpenAnimationComplete();
    void PlayCloseAnimation(float delay);
    void OnCloseAnimationComplete();

    const std::vector<engine::Tracked<PreBoosterInGameVisualBase>>& visuals() const { return _preBoosterInGameVisuals; }

    void Deserialize(const nlohmann::json& data) override;
    void Serialize(nlohmann::json& out) const override;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void PlayState(const char* state);

    float itemDelay = 0.3f;
    std::vector<WinStreakPreBoosterInGameRef> winStreakPreBoosterInGameRefs;
    std::vector<PreBoosterType> _rewards;
    std::vector<engine::Tracked<PreBoosterInGameVisualBase>> _preBoosterInGameVisuals;
    std::vector<engine::DelayedCallHandle> _calls;
    bool _openComplete = false;
    std::vector<engine::Event<const engine::AnimationEvent&>::Handle> _clipEvents;
};

}  // namespace quorlin
