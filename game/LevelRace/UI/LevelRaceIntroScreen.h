#pragma once
#include "game/Modules/UI/OnCompleteScreen.h"

namespace quorlin {

// The race's invitation. The first race ever is joined for free, every
// later one after a rewarded advertisement; joining opens the leaderboard.
// Parts: "LockPanel" (with "Text"), "FreeButton", "AdButton", "CloseButton",
// "Descriptions/0" and "Descriptions/1".
class LevelRaceIntroScreen : public OnCompleteScreen {
public:
    static constexpr const char* LockText = "Level Race will unlock at Level {0}!";
    static constexpr const char* DescriptionText =
        "Join the Rail Race! Beat {0} levels before others to win the epic prize.";

    void PrepareOnce() override;
    void Prepare(const std::shared_ptr<BaseScreenParameters>& parameters) override;
    void OnFreeClick();
    void OnAdClick();
    void OnCloseClick();

private:
    void Join();
};

}  // namespace quorlin
