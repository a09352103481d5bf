/*
 * Measures frame rates between construction and the call of Data. The average comes from clock and
 * frame-count differences, the minimum from the longest frame, which a routine records in the
 * counter itself. Because that routine writes through a pointer into the object, it has to be
 * stopped before the object goes away.
 */
#include "game/Modules/Utility/MemoryTracker/FpsCounter.h"

#include <algorithm>

#include "engine/Clock.h"
#include "game/Modules/Utils/GeneralCoroutineRunner.h"

namespace quorlin {
namespace {
engine::Routine Watch(float* maxFrameTime) {
    while (true) {
        co_await engine::NextFrame{};
        *maxFrameTime = std::max(*maxFrameTime, engine::Clock::DeltaTime());
    }
}
}  // namespace

// _maxFrameTime is declared before _routine, so it is already 0 when the watch receives its
// address.
FpsCounter::FpsCounter()
    : _startTime(engine::Clock::Time()),
      _startFrameCount(engine::Clock::FrameCount()),
      _routine(GeneralCoroutineRunner::Run(Watch(&_maxFrameTime))) {}

FpsCounter::~FpsCounter() { Stop(); }

// Both figures are cut to whole numbers: 120 frames in 2.5 seconds give 48, and a longest frame of
// 0.03 seconds gives 33. The average runs on with the clock even after Stop, so read the data
// first.
FpsData FpsCounter::Data() const {
    FpsData data;
    const double elapsed = engine::Clock::Time() - _startTime;
    const long long frames = engine::Clock::FrameCount() - _startFrameCount;
    if (elapsed > 0) data.AverageFps = static_cast<int>(static_cast<double>(frames) / elapsed);
    if (_maxFrameTime > 0) data.MinimumFps = static_cast<int>(1.0f / _maxFrameTime);
    return data;
}

void FpsCounter::Stop() {
    if (_routine) GeneralCoroutineRunner::TryStop(_routine);
    // Clearing the handle makes a second call, such as the destructor's after an explicit Stop, do
    // nothing.
    _routine = {};
}

}  // namespace quorlin
