#pragma once

namespace quorlin {

// Haptic pulses; any other value plays the light impact.
enum class HapticType : int {
    None = 0,
    Low_Intensity = 1,
    High_Intensity = 2,
    Medium_Intensity = 3,
    Selection = 4,
    Success = 5,
    Warning = 6,
    Failure = 7,
    Rigid = 8,
    Soft = 9,
};

}  // namespace quorlin
