#pragma once
#include "engine/DelayedCall.h"
#include "engine/Object.h"
#include "game/Modules/Monetization/PreBooster/PreBoosterInGameVisualBase.h"
#include "game/Modules/Monetization/PreBooster/PreBoosterType.h"

namespace engine {
class GameObject;
}

namespace quorlin {

// What the pre-boosters spent on the pre-level screen do in the level they
// started: Extra Moves (PreBooster1) adds three level moves at the start;
// PreBooster2 gives one free swap and PreBooster3 one free teleport, taken
// as a timed booster's free use (the bar's button shows the timed look
// until it is used).
//
// A level also starts with the pre-boosters of the win-streak stages reached
// (free, from WinStreakPreBoosterHelper); each one counts as one more of its
// kind: three more moves, one more free swap or teleport.
class PreBoosterInGame {
public:
    static constexpr int kExtraMoves = 3;
    // True when the current scene was started with this pre-booster spent.
    static bool IsActive(PreBoosterType type);
    // How many of this pre-booster the level started with: the one spent
    // and those the win streak brought.
    static int Count(PreBoosterType type);
};

// The banner in the level's interface that tells the player a pre-booster
// is on: when the level started with its pre-booster it shows its "Banner"
// child for a moment.
//   {"type": "PreBoosterInGameVisual", "preBoosterType": 0}
class PreBoosterInGameVisual : public PreBoosterInGameVisualBase {
public:
    static constexpr double kShownSeconds = 2.5;

    void PlayAnimation() override;
    bool isShown() const;

    void Deserialize(const nlohmann::json& data) override;
    void Serialize(nlohmann::json& out) const override;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    engine::GameObject* Banner() const;

    PreBoosterType _type = PreBoosterType::PreBooster1;
    engine::DelayedCallHandle _hide;
};

}  // namespace quorlin
