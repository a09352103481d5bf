#pragma once
#include "engine/Tween.h"
#include "game/Modules/Art/CurvedCollect/CurvedCollectSequenceParameters.h"

namespace quorlin {

// One flight of an object along its curved path. The path is baked into 101
// short move tweens when the flight is built, so nothing evaluates curves per
// frame and a target that moves afterwards is not followed.
class CurvedCollectSequence {
public:
    // Shortest flight and smallest relative speed a flight accepts: a zero
    // duration or speed in a template would otherwise divide by zero.
    static constexpr float MinimumFlightTime = 0.01f;
    static constexpr float MinimumSpeedFactor = 0.01f;

    // Builds both sequences paused; Play starts them (each waits its delay).
    explicit CurvedCollectSequence(const CurvedCollectSequenceParameters& parameters);

    void Play();
    // Stops both without their completion.
    void Kill();

    engine::Sequence movementSequence;
    engine::Sequence sizeSequence;  // inactive unless size animation is enabled
};

}  // namespace quorlin
