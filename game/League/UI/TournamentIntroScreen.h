#pragma once
#include <functional>
#include <memory>

#include "engine/Ease.h"
#include "game/League/TournamentType.h"
#include "game/Modules/UI/BaseScreen.h"

namespace quorlin {

struct TournamentIntroScreenParameters : BaseScreenParameters {
    bool IsFromInfo = false;               // opened for information: starts nothing
    std::function<void()> onFlowComplete;  // when the whole sequence ends
    std::function<void()> onScreenClose;   // when Continue is pressed
};

// The ladder at a glance: three tier plates with a slider up to the
// player's tier. Continue starts a tournament when the ladder is new or back
// from a break, then the tier's participating screen and leaderboard follow.
//
// Template parts: "Slider", "BottomText", "ContinueButton", and the plates
// "Plates/Starter", "Plates/Rookie", "Plates/Trophy" (each with "You" and
// "BackParticle"); {"fillDuration", "fillEase"}.
class TournamentIntroScreen : public BaseScreen {
public:
    static constexpr const char* ContinueAreaDefaultText =
        "Qualify for Trophy League by completing the <color=\"red\"> 1 Hour </color> and <color=\"red\"> 24 Hour "
        "</color>Tournaments!";
    static constexpr const char* ContinueAreaTrophyText =
        "Beat levels to collect trophies, qualify for higher leagues and get better rewards!";

    float fillDuration = 1;
    engine::Ease fillEase = engine::Ease::Linear;

    void Prepare(const std::shared_ptr<BaseScreenParameters>& parameters) override;
    void OnContinueClick();
    void PlayFillAnimation(TournamentType tier);
    void StartNewLeague();

    void Deserialize(const nlohmann::json& data) override;

private:
    bool isFromInfo = false;
    bool isFirstStart = false;
    std::function<void()> _onFlowComplete;
    std::function<void()> _onScreenClose;
};

}  // namespace quorlin
