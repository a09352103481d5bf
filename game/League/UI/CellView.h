#pragma once
#include <functional>
#include <memory>

#include "engine/RecyclingCellView.h"
#include "engine/Tween.h"
#include "game/League/UI/LeagueLeaderboardData.h"

namespace quorlin {

// A cell of the tournament leaderboards: its row and the three row-tween
// callbacks that keep the list steady while the row changes height.
class CellView : public engine::RecyclingCellView {
public:
    using InitializeTween = std::function<void(int dataIndex, int cellIndex)>;
    using UpdateTween = std::function<void(int dataIndex, int cellIndex, float value, float delta)>;
    using EndTween = std::function<void(int dataIndex, int cellIndex)>;

    virtual void Prepare(std::shared_ptr<Data> row, InitializeTween initializeTween, UpdateTween updateTween,
                         EndTween endTween);
    void CollapseCell();
    // Animates the cell's height between the row's two sizes.
    void BeginTween();
    const std::shared_ptr<Data>& Row() const { return _row; }

protected:
    std::shared_ptr<Data> _row;
    InitializeTween _initializeTween;
    UpdateTween _updateTween;
    EndTween _endTween;
};

// The separators of the list (top, promotion and demotion lines).
class SeperaterItem : public CellView {};

class LeagueLeaderboardItemArea;

// A place of the list: its zone's background and the row content.
class LeagueLeaderbordItem : public CellView {
public:
    void Prepare(std::shared_ptr<Data> row, InitializeTween initializeTween, UpdateTween updateTween,
                 EndTween endTween) override;
    LeagueLeaderboardItemArea* Area() const;
};

}  // namespace quorlin
