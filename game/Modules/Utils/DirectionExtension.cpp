#include "game/Modules/Utils/DirectionExtension.h"

namespace quorlin {

float DirectionExtension::ToEuler(Direction direction) { return static_cast<float>(static_cast<int>(direction) * 45); }

Direction DirectionExtension::Rotate(Direction direction, int amount) {
    // Whole turns first, so any amount lands on one of the eight.
    const int steps = ((static_cast<int>(direction) + amount % 8) % 8 + 8) % 8;
    return static_cast<Direction>(steps);
}

}  // namespace quorlin
