#pragma once
#include <string>
#include <vector>

#include "game/Game/Level.h"

namespace quorlin {

// How a recorded move ended.
enum class MoveType { Correct_Seat = 1, Wrong_Seat = 2, Empty_Move = 3, Infeasible_Move = 4 };

// One recorded move. `movement` is from.x, from.y, to.x, to.y written one
// after another ("1234" for [1,2] to [3,4]).
struct MoveEntry {
    std::string movement;
    MoveType moveType = MoveType::Empty_Move;

    static MoveEntry Of(Level::GridPos from, Level::GridPos to, MoveType type);
    bool operator==(const MoveEntry&) const = default;
};

// The moves of one level: every move is counted, the first kKept are kept.
class MoveRecord {
public:
    static constexpr size_t kKept = 50;

    // `AddToMoveSequence`
    void Add(Level::GridPos from, Level::GridPos to, MoveType type);
    void Clear();

    int MovesUsed() const { return _movesUsed; }
    const std::vector<MoveEntry>& MoveSequence() const { return _moveSequence; }

private:
    int _movesUsed = 0;
    std::vector<MoveEntry> _moveSequence;
};

}  // namespace quorlin
