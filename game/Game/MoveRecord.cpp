/*
 * Counts a level's moves and writes the early ones down as short digit strings.
 */
#include "game/Game/MoveRecord.h"

#include <fmt/format.h>

namespace quorlin {

MoveEntry MoveEntry::Of(Level::GridPos from, Level::GridPos to, MoveType type) {
    return {fmt::format("{}{}{}{}", from.x, from.y, to.x, to.y), type};
}

void MoveRecord::Add(Level::GridPos from, Level::GridPos to, MoveType type) {
    ++_movesUsed;
    // After 60 moves the count is 60 and 50 entries are held.
    if (static_cast<size_t>(_movesUsed) <= kKept) _moveSequence.push_back(MoveEntry::Of(from, to, type));
}

void MoveRecord::Clear() {
    _movesUsed = 0;
    _moveSequence.clear();
}

}  // namespace quorlin
