#pragma once

namespace quorlin {

// Eight directions clockwise from up, 45 degrees apart.
enum class Direction { Up = 0, UpRight = 1, Right = 2, DownRight = 3, Down = 4, DownLeft = 5, Left = 6, UpLeft = 7 };

struct DirectionExtension {
    // Degrees clockwise from up.
    static float ToEuler(Direction direction);
    // `amount` steps of 45 degrees clockwise (counter-clockwise when negative).
    static Direction Rotate(Direction direction, int amount);
};

}  // namespace quorlin
