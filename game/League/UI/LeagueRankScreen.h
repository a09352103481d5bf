#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/AnimationEvents.h"
#include "game/League/LeagueType.h"
#include "game/Modules/UI/BaseScreen.h"

namespace quorlin {

// The six leagues of the Trophy League with the player's league change; in
// place of the intro for the Trophy League, and its explanation from the
// leaderboard's info button.
//
// Template parts: "Leagues/Bronze" .. "Leagues/Legend" (each with
// "RankBg"), "LockPanel" with "Text", "BackButton", "ContinueButton",
// "ContinueArea", "Particles". A league item's Animator plays "RankIdle",
// "RankUp", "RankDown" and "RankStabil"; the last three call
// "OnRankUpAnimComplete" at their end.
class LeagueRankScreen : public BaseScreen {
public:
    struct LeagueRankScreenParameters : BaseScreenParameters {
        bool isFromInfo = false;
        std::function<void()> onFlowComplete;
    };

    static const char* LeagueName(LeagueType type);

    void PrepareOnce() override;
    void Prepare(const std::shared_ptr<BaseScreenParameters>& parameters) override;
    void PlayAnimation(LeagueType league, const std::string& animationName);
    void UpdateRankVisuals(LeagueType league);
    void SetParticleActive(bool active);
    void OnFirstStartButtonClicked();
    void OnContinueButtonClicked();
    void OnBackButtonClicked();

private:
    void OpenLeaderboard();
    void OnAnimationEnd();
    bool isFromInfo = false;
    std::function<void()> _onFlowComplete;
    bool _firstStart = false;
    engine::Event<const engine::AnimationEvent&>::Handle _rankAnimationEnd;
};

}  // namespace quorlin
