#pragma once
#include <string>
#include <vector>

#include "engine/Component.h"
#include "game/Modules/Monetization/Lives/LifeSystemHelper.h"

namespace quorlin {

// The hearts of the lives: the children "Heart0" to "Heart4", full for each
// life held and empty for each missing one; the last full heart appears
// with "HeartAppear" when a life was gained while the bar was shown.
class LifeBar : public engine::Component {
public:
    void UpdateHearts();
    // The state each heart shows now ("HeartIdleFull", "HeartIdleEmpty", "HeartAppear").
    const std::vector<std::string>& HeartStates() const { return _states; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Draw(bool onEnable);

    std::vector<std::string> _states;
    LifeSystemHelper::LifeGainHandle _onLifeGain;
};

}  // namespace quorlin
