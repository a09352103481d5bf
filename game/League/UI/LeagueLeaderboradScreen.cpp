/*
 * Shows the tournament board as a recycled list and passes the waiting flow on when the player
 * leaves. Prepare turns the rankings and the end table into _data, and the list then pulls count,
 * sizes and cells from it through the data source methods. A list row is not a place: separators
 * sit between the places, so JumpToSpecificCell translates one into the other. The flow's callback
 * is kept in _onFlowComplete until Claim hands it to the result screen or Finish calls it.
 */
#include "game/League/UI/LeagueLeaderboradScreen.h"

#include "engine/GameObject.h"
#include "engine/RecyclingListView.h"
#include "engine/Tween.h"
#include "game/League/LeagueHelper.h"
#include "game/League/TournamentDataHelper.h"
#include "game/League/TournamentHelper.h"
#include "game/League/TournamentScreenHelper.h"
#include "game/League/UI/CellView.h"
#include "game/League/UI/LeagueRankScreen.h"
#include "game/League/UI/LeagueResultScreen.h"
#include "game/League/UI/TournamentIntroScreen.h"
#include "game/League/UI/TournamentUiParts.h"
#include "game/Modules/UI/NuboButton.h"
#include "game/Modules/UI/ScreenButton.h"
#include "game/Modules/UI/ScreenManager.h"

namespace quorlin {
namespace {
using namespace tournament_ui;

// Equal collapsed and expanded sizes make SizeDifference 0, so Size gives the same height in
// either state.
std::shared_ptr<Data> Separator(std::shared_ptr<Data> row, float height) {
    row->collapsedSize = height;
    row->expandedSize = height;
    return row;
}
}  // namespace

// Leaves userIndex as it was when no ranking entry is the user's, so the caller must give it a
// usable value beforehand.
std::vector<std::shared_ptr<Data>> LeagueLeaderboradScreen::BuildRows(const std::vector<LeagueViewData>& rankings,
                                                                      const TournamentEventData* data, int& userIndex) {
    std::vector<std::shared_ptr<Data>> rows;
    rows.push_back(Separator(std::make_shared<RankUpTopData>(), TopHeight));
    const auto row = [data](size_t i) -> TournamentEndInfoData {
        if (!data || data->EndInfo.empty()) return {};
        // Places beyond the end table take its last entry: with 10 entries, index 12 reads entry
        // 9. Without a table each place gets a default entry.
        return data->EndInfo[std::min(i, data->EndInfo.size() - 1)];
    };
    for (size_t i = 0; i < rankings.size(); ++i) {
        if (rankings[i].IsUser) userIndex = static_cast<int>(i);
        const TournamentEndInfoData end = row(i);
        // For zones 1, 1, 0, 0, -1 the rows are top, places 1 and 2, the RankUp line, places 3 and
        // 4, the RankDown line, place 5: eight in all. A direct step from 1 to -1 adds the
        // RankDown line alone. The first place is skipped because it has no predecessor.
        if (i > 0 && end.ChangeStatus != row(i - 1).ChangeStatus) {
            if (end.ChangeStatus == 0) rows.push_back(Separator(std::make_shared<RankUpData>(), SeparatorHeight));
            if (end.ChangeStatus == -1) rows.push_back(Separator(std::make_shared<RankDownData>(), SeparatorHeight));
        }
        auto cell = std::make_shared<CellData>();
        cell->ChangeStatus = end.ChangeStatus;
        cell->CoinRewardAmount = end.CoinRewardAmount;
        cell->BoosterRewardAmount = end.BoosterRewardAmount;
        cell->Order = static_cast<int>(i) + 1;
        cell->Data = rankings[i];
        cell->IsPrev = true;
        cell->collapsedSize = PlaceHeight;
        cell->expandedSize = PlaceHeight;
        rows.push_back(cell);
    }
    return rows;
}

void LeagueLeaderboradScreen::PrepareOnce() {
    WireScreenButton(*this, "ClaimButton", engine::WeakCall(this, &LeagueLeaderboradScreen::OnClaimButtonClicked));
    WireScreenButton(*this, "BackButton", engine::WeakCall(this, &LeagueLeaderboradScreen::OnBackButtonClicked));
    WireScreenButton(*this, "ContinueButton",
                     engine::WeakCall(this, &LeagueLeaderboradScreen::OnContinueButtonClicked));
    WireScreenButton(*this, "InfoHolder/InfoButton",
                     engine::WeakCall(this, &LeagueLeaderboradScreen::InfoButtonClicked));
    // The templates are patterns for the list's cells and must not show themselves; GetCellView
    // activates each cell it hands out.
    for (const char* path : {"Templates/Cell", "Templates/RankUp", "Templates/RankDown", "Templates/Top"})
        Show(*this, path, false);
    // Set once, here, so the list already has its source when Prepare reloads it.
    if (auto* list = Find<engine::RecyclingListView>(*this, "List")) list->SetDataSource(this);
}

void LeagueLeaderboradScreen::Prepare(const std::shared_ptr<BaseScreenParameters>& parameters) {
    BaseScreen::Prepare(parameters);
    auto p = std::dynamic_pointer_cast<LeagueLeaderboradScreenParameters>(parameters);
    // Parameters of another type, or none, leave no flow to complete and no info button.
    _onFlowComplete = p ? p->onFlowComplete : nullptr;
    const auto data = TournamentDataHelper::GetEventData();
    _data = BuildRows(LeagueHelper::GetRankings(false), data.get(), _currentUserIndex);
    const bool bronze = TournamentDataHelper::GetPersistedData().LeagueType == LeagueType::Bronze;
    Show(*this, "BgBlue", bronze);
    Show(*this, "BgPink", !bronze);
    const TournamentType tier = TournamentHelper::GetActiveTournamentType();
    SetLabel(
        *this, "NamePanel/Title",
        tier == TournamentType::Tournament3
            ? std::string(LeagueRankScreen::LeagueName(TournamentDataHelper::GetPersistedData().LeagueType)) + " League"
            : TournamentHelper::GetTournamentName(tier));
    // Must follow BuildRows, because the list reads its cell count and heights from _data.
    if (auto* list = Find<engine::RecyclingListView>(*this, "List")) list->ReloadData();
    // Claim and the Back and Continue pair exclude each other, so an ended tournament can be left
    // by its buttons only through the result.
    const bool ended = TournamentHelper::IsCurrentTournamentEnded();
    Show(*this, "ClaimButton", ended);
    Show(*this, "ContinueButton", !ended);
    Show(*this, "BackButton", !ended);
    Show(*this, "InfoHolder", !ended && p && p->showInfoButton);
    // The scroll to the player waits half a second, and the screen may have been left by then,
    // hence the check for being active.
    engine::Tweens::DelayedCall(0.5f, engine::WeakCall(this,
                                                       [](LeagueLeaderboradScreen& s) {
                                                           if (s.isScreenActive)
                                                               s.JumpToSpecificCell(s._currentUserIndex);
                                                       }))
        .SetTarget(this);
}

void LeagueLeaderboradScreen::JumpToSpecificCell(int index) {
    auto* list = Find<engine::RecyclingListView>(*this, "List");
    if (!list) return;
    // The list row of the place: its place plus the separators before it.
    int row = 0;
    // Orders start at 1 while the index starts at 0. In a board of zones 1, 1, 0, 0, -1, index 4
    // is order 5 and sits in row 7, after the top and two lines. An index without a place falls
    // back to row 0.
    for (size_t i = 0; i < _data.size(); ++i)
        if (auto cell = std::dynamic_pointer_cast<CellData>(_data[i]); cell && cell->Order == index + 1) {
            row = static_cast<int>(i);
            break;
        }
    list->JumpToDataIndex(row, 0.5f, 0.5f, true, engine::Ease::InOutSine, 0.5f);
}

int LeagueLeaderboradScreen::GetNumberOfCells(engine::RecyclingListView&) { return static_cast<int>(_data.size()); }

float LeagueLeaderboradScreen::GetCellViewSize(engine::RecyclingListView&, int dataIndex) {
    return dataIndex >= 0 && static_cast<size_t>(dataIndex) < _data.size() ? _data[dataIndex]->Size() : 0;
}

engine::RecyclingCellView* LeagueLeaderboradScreen::GetCellView(engine::RecyclingListView& list, int dataIndex, int) {
    // Unlike GetCellViewSize this does not check the index, so the list may ask only for rows
    // within the count it was given.
    const auto& row = _data[static_cast<size_t>(dataIndex)];
    // The top template is the fallback for a row that is neither a place nor one of the two zone
    // lines.
    const char* path = "Templates/Top";
    std::string name;
    if (auto cell = std::dynamic_pointer_cast<CellData>(row)) {
        path = "Templates/Cell";
        name = "[Cell] " + std::to_string(cell->Order);
    } else if (std::dynamic_pointer_cast<RankUpData>(row)) {
        path = "Templates/RankUp";
    } else if (std::dynamic_pointer_cast<RankDownData>(row)) {
        path = "Templates/RankDown";
        name = "[RankDown]";
    }
    auto* cellTemplate = Find<CellView>(*this, path);
    if (!cellTemplate) return nullptr;
    auto* view = dynamic_cast<CellView*>(list.GetCellView(*cellTemplate));
    if (!view) return nullptr;
    view->GetGameObject()->SetActive(true);
    // Top and RankUp rows have no name of their own here, so their objects keep the one they have.
    if (!name.empty()) view->GetGameObject()->SetName(name);
    // Places and separators have fixed heights on this screen, so the tween callbacks stay empty.
    view->Prepare(row, {}, {}, {});
    return view;
}

void LeagueLeaderboradScreen::OnClaimButtonClicked() {
    auto parameters = std::make_shared<LeagueResultScreenParameters>();
    // The result screen takes over the flow; clearing the member afterwards keeps this screen from
    // completing it too, as a moved-from function is not sure to be empty.
    parameters->onComplete = std::move(_onFlowComplete);
    _onFlowComplete = nullptr;
    ScreenManager::ShowScreen(TournamentScreenHelper::GetResultScreenToShow(), parameters, "", "leaderboard");
    HideScreen();
}

// Completes the flow at most once. The callback is moved out and the member cleared before the
// call, so a callback that leads back here finds nothing left to run.
void LeagueLeaderboradScreen::Finish() {
    if (auto done = std::move(_onFlowComplete)) {
        _onFlowComplete = nullptr;
        done();
    }
    HideScreen();
}

void LeagueLeaderboradScreen::OnBackButtonClicked() { Finish(); }
void LeagueLeaderboradScreen::OnContinueButtonClicked() { Finish(); }

// Opens the explanation for the active type, the league ranks for Tournament3 and the intro for
// the others. This screen stays open and keeps its flow, as the info screens get no callback.
void LeagueLeaderboradScreen::InfoButtonClicked() {
    if (TournamentHelper::GetActiveTournamentType() == TournamentType::Tournament3) {
        auto parameters = std::make_shared<LeagueRankScreen::LeagueRankScreenParameters>();
        parameters->isFromInfo = true;
        ScreenManager::ShowScreen(ScreenType::LeagueRankScreen, parameters, "", "leaderboard_info");
        return;
    }
    auto parameters = std::make_shared<TournamentIntroScreenParameters>();
    parameters->IsFromInfo = true;
    ScreenManager::ShowScreen(ScreenType::TournamentIntroScreen, parameters, "", "leaderboard_info");
}

}  // namespace quorlin
