#pragma once
#include "game/Modules/Monetization/PreBooster/PreBoosterInGameVisualBase.h"

namespace quorlin {

// A pre-booster's look in the level's win-streak panel: when it plays it
// swells, shrinks away and hides.
//   {"type": "WinStreakPreBoosterItemVisual", "duration": 0.6}
class WinStreakPreBoosterItemVisual : public PreBoosterInGameVisualBase {
public:
    void PlayAnimation() override;
    bool hasPlayed() const { return _played; }

    void Deserialize(const nlohmann::json& data) override;
    void Serialize(nlohmann::json& out) const override;

protected:
    void OnDestroy() override;

private:
    float duration = 0.6f;
    bool _played = false;
};

}  // namespace quorlin
