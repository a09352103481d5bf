#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/RecyclingListDataSource.h"
#include "game/League/UI/LeagueLeaderboardData.h"
#include "game/Modules/UI/BaseScreen.h"

namespace quorlin {

struct TournamentEventData;

struct LeagueLeaderboradScreenParameters : BaseScreenParameters {
    bool showInfoButton = false;
    std::function<void()> onFlowComplete;
};

// The running tournament's places with the player among the bots, the
// zones of the end table and each place's reward. While it runs: Back and
// Continue (and the info button from the menu); once ended: Claim, which
// opens the result.
//
// Template parts: "List" (RecyclingListView), the cell templates
// "Templates/Cell", "Templates/RankUp", "Templates/RankDown",
// "Templates/Top", the buttons "ClaimButton", "BackButton", "ContinueButton",
// "InfoHolder/InfoButton", the backgrounds "BgBlue" and "BgPink", and
// "NamePanel" (one title child per league, "Title").
class LeagueLeaderboradScreen : public BaseScreen, public engine::RecyclingListDataSource {
public:
    static constexpr float PlaceHeight = 150;
    static constexpr float TopHeight = 80;
    static constexpr float SeparatorHeight = 90;

    // The rows of a board: the top separator, then every place with a
    // promotion or demotion line where the end table's zone changes.
    static std::vector<std::shared_ptr<Data>> BuildRows(const std::vector<LeagueViewData>& rankings,
                                                        const TournamentEventData* data, int& userIndex);

    void PrepareOnce() override;
    void Prepare(const std::shared_ptr<BaseScreenParameters>& parameters) override;
    void OnClaimButtonClicked();
    void OnBackButtonClicked();
    void OnContinueButtonClicked();
    void InfoButtonClicked();
    void JumpToSpecificCell(int index);

    int GetNumberOfCells(engine::RecyclingListView& list) override;
    float GetCellViewSize(engine::RecyclingListView& list, int dataIndex) override;
    engine::RecyclingCellView* GetCellView(engine::RecyclingListView& list, int dataIndex, int cellIndex) override;

    const std::vector<std::shared_ptr<Data>>& Rows() const { return _data; }
    // Read-out for the host's checks.
    int CurrentUserIndex() const { return _currentUserIndex; }

private:
    void Finish();
    std::vector<std::shared_ptr<Data>> _data;
    int _currentUserIndex = 0;
    std::function<void()> _onFlowComplete;
};

}  // namespace quorlin
