#pragma once
#include "engine/Routine.h"
#include "game/Modules/Utility/MemoryTracker/FpsData.h"

namespace quorlin {

// Measures the average and the minimum frame rate of game time from its
// creation on. Its per-frame watch runs on the general routine runner, so it
// survives scene switches until Stop.
class FpsCounter {
public:
    FpsCounter();
    ~FpsCounter();
    FpsCounter(const FpsCounter&) = delete;
    FpsCounter& operator=(const FpsCounter&) = delete;

    // Before any time or frame has passed there is nothing to divide by; the
    // figures are then 0.
    FpsData Data() const;
    void Stop();

private:
    double _startTime = 0;
    long long _startFrameCount = 0;
    float _maxFrameTime = 0;
    engine::RoutineHandle _routine;
};

}  // namespace quorlin
