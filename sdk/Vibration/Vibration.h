#pragma once
#include <vector>

#include "engine/Event.h"

namespace sdk {

// Stand-in for the vibration SDK: the haptic patterns a phone's motor plays.
// It records every pattern played; tests and the host read the record and can
// take the motor away (SetSupported(false)), as on a device without one.
class Vibration {
public:
    enum class Pattern {
        Selection = 0,
        Success = 1,
        Warning = 2,
        Failure = 3,
        LightImpact = 4,
        MediumImpact = 5,
        HeavyImpact = 6,
        RigidImpact = 7,
        SoftImpact = 8,
        None = 9,
    };

    static bool IsSupported();
    // Plays a pattern; None vibrates nothing. Ignored without a motor.
    static void Play(Pattern pattern);

    // --- Steering and reading by the host and tests ---
    static void SetSupported(bool supported);  // true until set
    static const std::vector<Pattern>& Played();
    static void Clear();
    static engine::Sink<Pattern> OnPlayed();
    static const char* PatternName(Pattern pattern);
};

}  // namespace sdk
