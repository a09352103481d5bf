/*
 * Animates the height of a list cell between its collapsed and expanded size and fills leaderboard
 * rows. Prepare has to come first, as it stores the row and the three callbacks that CollapseCell
 * and BeginTween use. BeginTween then reports each step and the end to the owner through those
 * callbacks, together with the data and cell index.
 */
#include "game/League/UI/CellView.h"

#include "engine/GameObject.h"
#include "engine/LayoutElement.h"
#include "game/League/UI/LeagueLeaderboardItemArea.h"
#include "game/League/UI/TournamentUiParts.h"

namespace quorlin {

void CellView::Prepare(std::shared_ptr<Data> row, InitializeTween initializeTween, UpdateTween updateTween,
                       EndTween endTween) {
    _row = std::move(row);
    _initializeTween = std::move(initializeTween);
    _updateTween = std::move(updateTween);
    _endTween = std::move(endTween);
}

void CellView::CollapseCell() {
    if (_initializeTween) _initializeTween(GetDataIndex(), GetCellIndex());
}

void CellView::BeginTween() {
    if (!_row) return;
    // Read once at the start, so that the callbacks of this tween name the row it began with.
    const int dataIndex = GetDataIndex();
    const int cellIndex = GetCellIndex();
    // Without a tween type nothing moves, but the end is still reported so that the owner can go
    // on.
    if (!_row->tweenType) {
        if (_endTween) _endTween(dataIndex, cellIndex);
        return;
    }
    const bool collapsing = _row->isCollapsed;
    const float from = collapsing ? _row->expandedSize : _row->collapsedSize;
    const float to = collapsing ? _row->collapsedSize : _row->expandedSize;
    auto last = std::make_shared<float>(from);
    engine::Tweens::Virtual(
        from, to, collapsing ? _row->tweenTimeCollapse : _row->tweenTimeExpand,
        engine::WeakCall(this,
                         [last, dataIndex, cellIndex](CellView& c, float v) {
                             // The layout is moved by the change and not set to v, which preserves
                             // any other height it includes: from 100 to 70 the step is -30.
                             const float delta = v - *last;
                             *last = v;
                             if (auto* layout = c.GetGameObject()->GetComponent<engine::LayoutElement>())
                                 layout->SetMinHeight(layout->GetMinHeight() + delta);
                             if (c._updateTween) c._updateTween(dataIndex, cellIndex, v, delta);
                         }))
        .SetEase(*_row->tweenType)
        .SetTarget(this)
        .OnComplete(engine::WeakCall(this, [dataIndex, cellIndex](CellView& c) {
            if (c._endTween) c._endTween(dataIndex, cellIndex);
        }));
}

void LeagueLeaderbordItem::Prepare(std::shared_ptr<Data> row, InitializeTween initializeTween, UpdateTween updateTween,
                                   EndTween endTween) {
    // The row is copied here, not moved, because the cast below still needs it.
    CellView::Prepare(row, std::move(initializeTween), std::move(updateTween), std::move(endTween));
    // A row of another type, or a null one, keeps the base set-up and leaves the area untouched.
    auto cell = std::dynamic_pointer_cast<CellData>(row);
    LeagueLeaderboardItemArea* area = Area();
    if (!cell || !area) return;
    area->UpdateUIForPrepare(cell->ChangeStatus, cell->Order, cell->Data, cell->CoinRewardAmount,
                             cell->BoosterRewardAmount, cell->Data.IsUser, cell->isCompleteScreen);
    // On the level-complete board the player's new place is an empty gap
    // under the travelling row.
    area->GetGameObject()->SetActive(!(cell->isCompleteScreen && cell->Data.IsUser && !cell->IsPrev));
}

// Inactive children are searched too; otherwise an area hidden for the gap could not be found and
// shown again when the cell is prepared for another row.
LeagueLeaderboardItemArea* LeagueLeaderbordItem::Area() const {
    return GetGameObject()->GetComponentInChildren<LeagueLeaderboardItemArea>(true);
}

}  // namespace quorlin
