#pragma once
#include "game/Modules/UI/OnCompleteScreen.h"

namespace quorlin {

// The ended race: the final rows and the player's place. Places 1 to 3 see
// the success panel and claim their chest; places 4 and 5 continue. Either
// way the race is settled here: the "complete" event, then the reset.
// Parts: "Rows/0" .. "Rows/4", "EndText", "ContinueButton" (with "Text"),
// "SuccessPanel" (a full-screen button, "Winners/0" .. "Winners/2", "TapText").
class LevelRaceLeaderboardEndScreen : public OnCompleteScreen {
public:
    void PrepareOnce() override;
    void Prepare(const std::shared_ptr<BaseScreenParameters>& parameters) override;
    void OnContinue();
    void OnDismissSuccess();

private:
    int _userOrder = 4;
};

}  // namespace quorlin
