// The leaderboard half of the level-complete screen: the board as it stood
// before the win, and the player's row travelling up to its new place.
#include <algorithm>
#include <climits>
#include <optional>

#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/RecyclingListView.h"
#include "engine/Templates.h"
#include "engine/Tween.h"
#include "engine/TweenShortcuts.h"
#include "game/League/LeagueHelper.h"
#include "game/League/LevelSuccess/LeagueLevelSuccessScreen.h"
#include "game/League/TournamentDataHelper.h"
#include "game/League/TournamentHelper.h"
#include "game/League/UI/CellView.h"
#include "game/League/UI/LeagueLeaderboardItemArea.h"
#include "game/Modules/Audio/AudioManager.h"

namespace quorlin {
namespace {
constexpr float kRowHeight = 140;

// Yields an empty entry for missing data, an empty table or a negative index, and the last entry
// for an index past the end, so callers can pass a row index that runs beyond the reward table.
TournamentEndInfoData EndRow(const TournamentEventData* data, int i) {
    if (!data || data->EndInfo.empty() || i < 0) return {};
    return data->EndInfo[std::min(static_cast<size_t>(i), data->EndInfo.size() - 1)];
}
}  // namespace

// Rebuilds the rows as they stood before the win. The rankings can hold the player twice, at the
// new place and at the old one, and the two indices found here steer the whole animation.
void LeagueLevelSuccessScreen::BuildLeaderboardRows() {
    _rankings = LeagueHelper::GetRankings(true);
    _eventData = TournamentDataHelper::GetEventData();
    _data.clear();
    _newUserIndex = -1;
    _prevUserIndex = -1;
    for (size_t i = 0; i < _rankings.size(); ++i) {
        // The first entry of the player is the new place and the last one the old place; a single
        // entry gives both the same index. Without an entry both stay -1, and
        // PlayLeaderboardAnimation then skips the travel.
        if (!_rankings[i].IsUser) continue;
        if (_newUserIndex < 0) _newUserIndex = static_cast<int>(i);
        _prevUserIndex = static_cast<int>(i);
    }
    auto top = std::make_shared<RankUpTopData>();
    top->collapsedSize = top->expandedSize = 80;
    _data.push_back(top);
    // These start values match no row, so GetListIndex counts no demotion line and takes its
    // middle case until a line is really added.
    rankDownIndex = INT_MAX;
    rankUpIndex = INT_MIN;
    const TournamentEventData* e = _eventData.get();
    for (int i = 0; i < static_cast<int>(_rankings.size()); ++i) {
        const int s = EndRow(e, i).ChangeStatus;
        // From the new place downwards the ranks count one less, because that extra row is still
        // closed. With the new place at index 2 and the old one at 6, index 3 shows rank 3 and the
        // player's old row shows rank 6.
        const int k = i >= _newUserIndex ? 1 : 0;
        // A line goes in front of the first row whose status differs from the row above, so it
        // takes a place in _data but none in _rankings. GetListIndex makes up for that shift.
        if (i > 0 && s != EndRow(e, i - 1).ChangeStatus) {
            if (s == 0) {
                auto line = std::make_shared<RankUpData>();
                line->collapsedSize = line->expandedSize = 90;
                _data.push_back(line);
                rankUpIndex = i;
            } else if (s == -1) {
                auto line = std::make_shared<RankDownData>();
                line->collapsedSize = line->expandedSize = 90;
                _data.push_back(line);
                rankDownIndex = i;
            }
        }
        auto cell = std::make_shared<CellData>();
        cell->ChangeStatus = s;
        cell->Order = i - k + 1;
        cell->Data = _rankings[static_cast<size_t>(i)];
        cell->IsPrev = i == _prevUserIndex;
        // The reward follows the rank shown and not the index, hence the same shift by k. The
        // outer max keeps the first row at entry 0.
        const TournamentEndInfoData reward =
            EndRow(e, std::max(std::min(i, e ? static_cast<int>(e->EndInfo.size()) - 1 : 0) - k, 0));
        cell->CoinRewardAmount = reward.CoinRewardAmount;
        cell->BoosterRewardAmount = reward.BoosterRewardAmount;
        cell->isCompleteScreen = true;
        cell->collapsedSize = 0;
        cell->expandedSize = kRowHeight;
        cell->tweenType = engine::Ease::InOutSine;
        cell->tweenTimeExpand = cell->tweenTimeCollapse = 0.3f;
        // Only the new place starts closed, at height 0; InitializeTween opens it when the
        // travelling row arrives.
        cell->isCollapsed = i == _newUserIndex;
        _data.push_back(cell);
    }
    // The list asks this object for its row count, sizes and views, so it may reload only once
    // _data is complete.
    if (auto* list = _list.Get()) list->ReloadData();
}

// Turns an index in _rankings into one in _data by adding the top row and the lines above it. With
// the promotion line before index 3 and the demotion line before index 7, index 2 becomes 3, index
// 3 becomes 5 and index 7 becomes 10.
int LeagueLevelSuccessScreen::GetListIndex(int i) const {
    int index = i + (i >= rankDownIndex ? 3 : i < rankUpIndex ? 1 : 2);
    // The top league has no promotion line.
    if (TournamentDataHelper::GetPersistedData().LeagueType == LeagueType::Legend) index -= 1;
    return index;
}

int LeagueLevelSuccessScreen::GetNumberOfCells(engine::RecyclingListView&) { return static_cast<int>(_data.size()); }

float LeagueLevelSuccessScreen::GetCellViewSize(engine::RecyclingListView&, int dataIndex) {
    return dataIndex >= 0 && static_cast<size_t>(dataIndex) < _data.size() ? _data[dataIndex]->Size() : 0;
}

// Picks the template by the row's type, with the top template for a row that is none of the three
// tested types. The index must lie inside _data, as it is not checked here; a missing template or
// view gives null.
engine::RecyclingCellView* LeagueLevelSuccessScreen::GetCellView(engine::RecyclingListView& list, int dataIndex, int) {
    const auto& row = _data[static_cast<size_t>(dataIndex)];
    const char* path = "Content/Leaderboard/Templates/Top";
    std::string name;
    if (auto cell = std::dynamic_pointer_cast<CellData>(row)) {
        path = "Content/Leaderboard/Templates/Cell";
        name = "[Cell] " + std::to_string(cell->Order);
    } else if (std::dynamic_pointer_cast<RankUpData>(row)) {
        path = "Content/Leaderboard/Templates/RankUp";
    } else if (std::dynamic_pointer_cast<RankDownData>(row)) {
        path = "Content/Leaderboard/Templates/RankDown";
        name = "[RankDown]";
    }
    engine::Transform* t = GetTransform()->Find(path);
    auto* cellTemplate = t ? t->GetGameObject()->GetComponent<CellView>() : nullptr;
    if (!cellTemplate) return nullptr;
    auto* view = dynamic_cast<CellView*>(list.GetCellView(*cellTemplate));
    if (!view) return nullptr;
    view->GetGameObject()->SetActive(true);
    if (!name.empty()) view->GetGameObject()->SetName(name);
    view->Prepare(row,
                  engine::WeakCall(this, [](LeagueLevelSuccessScreen& s, int d, int c) { s.InitializeTween(d, c); }),
                  {}, {});
    // While the travelling row floats over the list, the player's old place stays empty.
    if (auto cell = std::dynamic_pointer_cast<CellData>(row); cell && cell->IsPrev && _travellingRow)
        if (auto* item = dynamic_cast<LeagueLeaderbordItem*>(view))
            if (LeagueLeaderboardItemArea* area = item->Area()) area->GetGameObject()->SetActive(false);
    return view;
}

// Flips a row between open and closed, so a second call for the same row undoes the first. The
// animation calls it once to close the old place and once to open the new one.
void LeagueLevelSuccessScreen::InitializeTween(int dataIndex, int) {
    if (dataIndex < 0 || static_cast<size_t>(dataIndex) >= _data.size()) return;
    Data& row = *_data[static_cast<size_t>(dataIndex)];
    row.isCollapsed = !row.isCollapsed;
    engine::RecyclingListView* list = _list.Get();
    if (!list) return;
    // Keep the row where it was on screen while the rows around it close up.
    const float p0 = list->GetScrollPosition();
    // The distance between row and scroll position has to be read before the reload changes the
    // layout. A row at 1400 with the scroll at 1000 is 400 away; if it stands at 1260 afterwards,
    // the scroll becomes 860.
    const float c0 = list->GetCellPosition(dataIndex);
    list->ReloadData();
    list->SetScrollPosition(list->GetCellPosition(dataIndex) - (c0 - p0));
}

// Shows the player on the travelling row with the rank and reward of the given place. The position
// is clamped to the rankings, and a valid _newUserIndex is required, which
// PlayLeaderboardAnimation checks before it creates the row.
void LeagueLevelSuccessScreen::ShowTravellingRow(int position) {
    LeagueLeaderboardItemArea* row = _travellingRow.Get();
    if (!row || _rankings.empty()) return;
    const int j = std::clamp(position, 0, static_cast<int>(_rankings.size()) - 1);
    const TournamentEndInfoData reward = EndRow(_eventData.get(), j);
    LeagueViewData entry = _rankings[static_cast<size_t>(j)];
    // Between the two places the entry belongs to somebody else, so the player's own entry from
    // the new place stands in while rank and reward still follow the position.
    if (!entry.IsUser) entry = _rankings[static_cast<size_t>(_newUserIndex)];
    row->UpdateUI(j + 1, entry, reward.CoinRewardAmount, reward.BoosterRewardAmount, true);
}

// Lays the whole travel out on one sequence: the times given to Insert count from its start, while
// Append adds at its current end. Each early exit still starts the collect animations, which would
// otherwise not run from here.
void LeagueLevelSuccessScreen::PlayLeaderboardAnimation() {
    engine::RecyclingListView* list = _list.Get();
    if (!list || _prevUserIndex < 0 || _newUserIndex < 0) {
        PlayCollectAnimations();
        return;
    }
    // A win with a multiplier shifts every inserted step by the same delay, which keeps their
    // spacing. The margin of 0.01 keeps a float that is only just above 1 from counting as a
    // multiplier.
    const float d = _multiplierAmount > 1.01f ? _multiplierDelay : 0.0f;
    const int prevRow = GetListIndex(_prevUserIndex);
    // The jump comes before the view is fetched, since a recycling list holds views only for the
    // rows near its visible part.
    list->JumpToDataIndex(prevRow, 0.5f, 0.5f);
    // 1. The travelling row: a copy of the player's row content floating over the list.
    auto* cell = dynamic_cast<LeagueLeaderbordItem*>(list->GetCellViewAtDataIndex(prevRow));
    LeagueLeaderboardItemArea* area = cell ? cell->Area() : nullptr;
    if (!area) {
        PlayCollectAnimations();
        return;
    }
    engine::GameObject* copy = engine::Templates::Clone(*area->GetGameObject(), GetTransform()->Find("Content"));
    copy->SetName("TravellingRow");
    // With both anchors on one point the size delta is the row's full size. The position is copied
    // last, so the copy lies exactly over the row it replaces.
    if (auto* rect = copy->GetRectTransform()) {
        rect->SetAnchorMin({0.5f, 0.5f});
        rect->SetAnchorMax({0.5f, 0.5f});
        rect->SetSizeDelta({960, kRowHeight});
        copy->GetTransform()->SetPosition(area->GetTransform()->GetPosition());
    }
    // From here on GetCellView hides the player's old row whenever the list rebuilds it. The view
    // that already exists is hidden by hand on the next line.
    _travellingRow = copy->GetComponent<LeagueLeaderboardItemArea>();
    area->GetGameObject()->SetActive(false);
    const LeagueViewData prevEntry = _rankings[static_cast<size_t>(_prevUserIndex)];
    ShowTravellingRow(_prevUserIndex);
    if (auto* row = _travellingRow.Get()) {
        // Before the win the new place did not count, so old index 6 means rank 6 and reward entry
        // 5. This overrides the rank 7 that ShowTravellingRow has just written.
        const TournamentEndInfoData reward = EndRow(_eventData.get(), _prevUserIndex - 1);
        row->UpdateUI(_prevUserIndex, prevEntry, reward.CoinRewardAmount, reward.BoosterRewardAmount, true);
    }

    // Two neighbouring entries mean that the rank stays the same: with the new place at 2 and the
    // old one at 3, the rank is 3 before and after.
    const bool unchanged = _prevUserIndex == _newUserIndex + 1;
    engine::Transform* travelling = copy->GetTransform();
    engine::Sequence sequence = engine::Tweens::NewSequence();
    sequence.Insert(d + scaleUpDelay, engine::Tweens::Scale(travelling, 1.15f, scaleUpDuration));
    sequence.InsertCallback(
        d + throphyDelay, engine::WeakCall(this, [unchanged](LeagueLevelSuccessScreen& s) {
            AudioManager::PlayAudio(TournamentHelper::GetActiveTournamentType() == TournamentType::Tournament3
                                        ? AudioType::x2Fly
                                        : AudioType::TournamentBadgeFly);
            // Without a climb the collect animations start from here; otherwise the step at
            // moveStartTime starts them, so each path does it once.
            if (unchanged)
                engine::Tweens::DelayedCall(0.2f,
                                            engine::WeakCall(&s, &LeagueLevelSuccessScreen::PlayCollectAnimations))
                    .SetTarget(&s);
        }));
    if (unchanged) {
        // Runs when the scale-up has ended. The row takes the entry after the win but keeps its
        // rank number, as _prevUserIndex equals _newUserIndex + 1 in this branch.
        sequence.AppendCallback(engine::WeakCall(this, [](LeagueLevelSuccessScreen& s) {
            s.ShowTravellingRow(s._newUserIndex);
            if (auto* row = s._travellingRow.Get()) {
                const TournamentEndInfoData reward = EndRow(s._eventData.get(), s._newUserIndex);
                row->UpdateUI(s._prevUserIndex, s._rankings[static_cast<size_t>(s._newUserIndex)],
                              reward.CoinRewardAmount, reward.BoosterRewardAmount, true);
            }
        }));
        sequence.AppendInterval(1.5f);
    } else {
        // The old place closes before the scroll begins. The captured index stays right because
        // rows change their size but are neither added nor removed meanwhile.
        sequence.InsertCallback(d + collapseDelay, engine::WeakCall(this, [prevRow](LeagueLevelSuccessScreen& s) {
                                    s.InitializeTween(prevRow, 0);
                                }));
        sequence.InsertCallback(d + moveStartTime, engine::WeakCall(this, [](LeagueLevelSuccessScreen& s) {
                                    s.PlayCollectAnimations();
                                    // The new place opens once the scroll has reached it.
                                    if (auto* l = s._list.Get())
                                        l->JumpToDataIndex(
                                            s.GetListIndex(s._newUserIndex), 0.5f, 0.5f, true, engine::Ease::InOutSine,
                                            s.moveDuration, engine::WeakCall(&s, [](LeagueLevelSuccessScreen& self) {
                                                self.InitializeTween(self.GetListIndex(self._newUserIndex), 0);
                                            }));
                                }));
        // The scroll above and this tween share start time, duration and ease, so the list and the
        // travelling row move in step.
        const int from = _prevUserIndex;
        const int to = _newUserIndex;
        // The start position is taken on the first step that finds both row and list, not while
        // the sequence is built. The shared pointer lets copies of the callback see the same
        // value.
        auto start = std::make_shared<std::optional<engine::Vector3>>();
        sequence.Insert(d + moveStartTime,
                        engine::Tweens::Virtual(
                            0, 1, moveDuration,
                            engine::WeakCall(this,
                                             [from, to, start](LeagueLevelSuccessScreen& s, float v) {
                                                 // The fraction is cut off, so the rank counts in
                                                 // whole places: from 6 to 2 at v = 0.5 gives
                                                 // position 4, shown as rank 5.
                                                 s.ShowTravellingRow(static_cast<int>(from + (to - from) * v));
                                                 // The row travels to where its new place stands in the list.
                                                 LeagueLeaderboardItemArea* row = s._travellingRow.Get();
                                                 engine::RecyclingListView* l = s._list.Get();
                                                 if (!row || !l) return;
                                                 engine::Transform* t = row->GetTransform();
                                                 if (!*start) *start = t->GetPosition();
                                                 // The target is looked up again on each step because
                                                 // the scroll moves it. While the new place has no
                                                 // view, the row stays where it is.
                                                 if (auto* target = l->GetCellViewAtDataIndex(s.GetListIndex(to))) {
                                                     const engine::Vector3 a = **start;
                                                     const engine::Vector3 b = target->GetTransform()->GetPosition();
                                                     t->SetPosition(a + (b - a) * v);
                                                 }
                                             }))
                            .SetEase(engine::Ease::InOutSine));
        sequence.InsertCallback(
            d + updateRankDelay, engine::WeakCall(this, [from, to](LeagueLevelSuccessScreen& s) {
                engine::RecyclingListView* l = s._list.Get();
                if (!l) return;
                // The rows the player passed drop by one rank, and both player rows are left out.
                // With places 2 and 6, indices 3 to 5 go from ranks 3, 4, 5 to 4, 5, 6.
                for (int i = to + 1; i <= from - 1; ++i) {
                    // The row keeps its new rank when the list is rebuilt.
                    if (auto row =
                            std::dynamic_pointer_cast<CellData>(s._data[static_cast<size_t>(s.GetListIndex(i))])) {
                        const TournamentEndInfoData r = EndRow(s._eventData.get(), i);
                        row->Order = i + 1;
                        row->CoinRewardAmount = r.CoinRewardAmount;
                        row->BoosterRewardAmount = r.BoosterRewardAmount;
                    }
                    auto* c = dynamic_cast<LeagueLeaderbordItem*>(l->GetCellViewAtDataIndex(s.GetListIndex(i)));
                    LeagueLeaderboardItemArea* a = c ? c->Area() : nullptr;
                    // A row without a view needs nothing more, since its data already holds the
                    // new rank for the next time it is built.
                    if (!a) continue;
                    const TournamentEndInfoData reward = EndRow(s._eventData.get(), i);
                    a->UpdateUI(i + 1, s._rankings[static_cast<size_t>(i)], reward.CoinRewardAmount,
                                reward.BoosterRewardAmount, false);
                }
            }));
        // Holds the row at full size after the move, while the new place opens beneath it.
        sequence.AppendInterval(openNewDuration);
    }
    sequence.Append(engine::Tweens::Scale(travelling, 0.95f, scaleDownDuration));
    sequence.OnComplete(engine::WeakCall(this, [](LeagueLevelSuccessScreen& s) {
        if (auto* row = s._travellingRow.Get()) row->OnScrollAnimComplete();
    }));
    sequence.SetTarget(this);
    _leaderboardSequence = sequence;
}

// Gives null until PlayLeaderboardAnimation has made the row, and also after its early exits, so
// callers need to handle a missing icon.
engine::RectTransform* LeagueLevelSuccessScreen::TravellingRowTrophy() const {
    LeagueLeaderboardItemArea* row = _travellingRow.Get();
    return row ? row->TropyIcon() : nullptr;
}

}  // namespace quorlin
