#pragma once
#include "game/Modules/UI/OnCompleteScreen.h"

namespace quorlin {

// The running race: five rows, the time left (refreshed every second) and
// the goal. Parts: "Rows/0" .. "Rows/4", "TimeText", "Description",
// "BackButton", "ContinueButton".
class LevelRaceLeaderboardScreen : public OnCompleteScreen {
public:
    static constexpr const char* DescriptionText = "Beat {0} levels before others to win the epic prize!";

    void PrepareOnce() override;
    void Prepare(const std::shared_ptr<BaseScreenParameters>& parameters) override;
    void HideScreen(const std::string& source) override;
    using OnCompleteScreen::HideScreen;

private:
    void Close();
    void RefreshTime();
};

}  // namespace quorlin
