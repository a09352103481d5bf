#pragma once
#include <memory>
#include <optional>

#include "engine/Ease.h"
#include "game/League/LeagueViewData.h"

namespace quorlin {

enum class LeaderBordItemType { None = 0, LeaderBoardItem = 1, RankUp = 2, RankDown = 3 };

// One row of a tournament leaderboard list.
struct Data {
    virtual ~Data() = default;
    bool isCollapsed = false;
    float collapsedSize = 0;
    float expandedSize = 0;
    bool isCompleteScreen = false;
    std::optional<engine::Ease> tweenType;  // none: the row changes height at once
    float tweenTimeExpand = 0;
    float tweenTimeCollapse = 0;

    float Size() const { return isCollapsed ? collapsedSize : expandedSize; }
    float SizeDifference() const { return expandedSize - collapsedSize; }
};

// A place of the board.
struct CellData : Data {
    int ChangeStatus = 0;
    int Order = 0;  // 1-based place
    LeagueViewData Data;
    bool IsPrev = false;
    int CoinRewardAmount = 0;
    int BoosterRewardAmount = 0;
    LeaderBordItemType Type = LeaderBordItemType::LeaderBoardItem;
};

struct RankUpTopData : Data {};  // the head of the list
struct RankUpData : Data {};     // the zone that keeps the league starts here
struct RankDownData : Data {};   // the demotion zone starts here

}  // namespace quorlin
