#pragma once

namespace quorlin {

// How the size of a flying object follows its size curve.
enum class SizeCurveType {
    StaticStart = 0,   // keeps the start size
    StaticTarget = 1,  // takes the target's size
    Dependent = 2,     // start size blended to the target size, times the curve
    Independent = 3,   // start size times the curve
};

}  // namespace quorlin
