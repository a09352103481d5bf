#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Color.h"
#include "game/League/LeagueType.h"
#include "game/League/TournamentType.h"
#include "game/Modules/UI/BaseScreen.h"
#include "game/Modules/Utility/Inventory/RewardData.h"

namespace quorlin {

struct LeagueResultScreenParameters : BaseScreenParameters {
    std::function<void()> onComplete;
};

// The end of a tournament: the place's coins and booster, the next
// tournament started, and whether the player moved up, stayed or moved
// down. An ended tournament is settled once, in one store transaction, so a
// kill neither loses nor repeats its reward; a second showing only shows.
//
// Template parts: "Title", "Congratulation", "Content", "CoinText",
// "CoinText2", "BoosterText", "BoosterImage", "Confetti", "ClaimButton";
// colours {"rankUpTextColor", "rankDownTextColor", "leagueTextColor"}.
class LeagueResultScreen : public BaseScreen {
public:
    enum class Outcome { MovedUp, Stayed, MovedDown };

    engine::Color rankUpTextColor{0.2f, 0.8f, 0.3f};
    engine::Color rankDownTextColor{0.9f, 0.3f, 0.3f};
    engine::Color leagueTextColor{1.0f, 0.8f, 0.2f};

    static std::string GetStringOfRank(int rank);
    // The title (empty when the congratulation shows) and the content text.
    struct Texts {
        std::string title;
        std::string content;
    };
    Texts TextsFor(Outcome outcome, int rank, TournamentType oldTier, TournamentType newTier,
                   LeagueType newLeague) const;

    void PrepareOnce() override;
    void Prepare(const std::shared_ptr<BaseScreenParameters>& parameters) override;
    void OnClaimClicked();
    void Deserialize(const nlohmann::json& data) override;

    // Read-outs for the flow's checks.
    const std::vector<RewardData>& Rewards() const { return rewardData; }
    bool CanStartNewTournament() const { return canStartNewTournament; }

private:
    std::vector<RewardData> rewardData;
    bool canStartNewTournament = false;
    bool _released = true;
    std::function<void()> _onFlowComplete;
};

}  // namespace quorlin
