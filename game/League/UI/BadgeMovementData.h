#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/Vector3.h"

namespace quorlin {

struct Position {
    float x = 0;
    float y = 0;
    float z = 0;
};

// A rotation as a unit quaternion.
struct PositionW {
    float x = 0;
    float y = 0;
    float z = 0;
    float w = 1;

    // From and to the engine's Euler angles in degrees (z first, then x, then y).
    static PositionW FromEuler(engine::Vector3 degrees);
    engine::Vector3 ToEuler() const;
};

// One badge's recorded path: one sample per recorded step, both lists of equal length.
struct BadgeMovementData {
    std::vector<Position> position;
    std::vector<PositionW> rotation;
};

// The resource "BadgeMovementData": {"badgeMovementData": [{"position": [{"x", "y", "z"}, ...],
// "rotation": [{"x", "y", "z", "w"}, ...]}, ...]}.
struct BadgeMovementDataList {
    std::vector<BadgeMovementData> badgeMovementData;

    // None (with the reason in `error`) when the text is no such list or an
    // entry's two lists differ in length.
    static std::optional<BadgeMovementDataList> Parse(const std::string& text, std::string* error);
    std::string ToJson() const;
};

}  // namespace quorlin
