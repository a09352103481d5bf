#pragma once
#include "engine/Component.h"
#include "game/League/LevelSuccess/ISuccessScreenBanner.h"

namespace quorlin {

// The balloon banner on the level-complete screen: the stage reached and
// the riders left, both rolling from before the win. Its stage part shows
// when no win animation follows, its pass part when one does.
//   {"type": "WinStreakEventCompleteBanner"}; parts "StageBanner", "Pass",
//   "ParticipantCount", "StageCount".
class WinStreakEventCompleteBanner : public engine::Component, public ISuccessScreenBanner {
public:
    void Prepare() override;
};

// The run inside the fail and quit warnings: the stage reached and the
// player's rider. Parts: "Stage" (a Text), "Character" (a WinStreakEventCharacter).
class FailWarningWinStreakEvent : public engine::Component {
protected:
    void Awake() override;
};

}  // namespace quorlin
