#pragma once
#include <cstdint>
#include <vector>

namespace engine {

// A local time zone as the offsets from UTC it takes: Offset until the first
// change, then each change's offset from its instant on (daylight saving
// time, a trip abroad). Changes are in ascending order of their instants.
struct LocalZone {
    struct Change {
        int64_t FromUtcSeconds = 0;
        int OffsetSeconds = 0;
    };
    int OffsetSeconds = 0;
    std::vector<Change> Changes;

    int OffsetAt(int64_t utcSeconds) const;
};

// The one source of time. Frame times advance only through BeginFrame, which
// Application::Tick calls with the frame's delta; wall-clock readings come from
// the system clock, or, in manual mode (tests, scripted runs), from a UTC
// instant that advances with the frames. Nothing else reads the system clock.
//
// Times are kept in whole nanoseconds so that 60 frames of 1/60 s add up to
// at least one second.
class Clock {
public:
    // Frame clocks.
    static double Time();          // scaled game time since start; stops while paused
    static double UnscaledTime();  // time since start, ignoring scale and pause
    static double RealtimeSinceStartup();
    static float DeltaTime();          // scaled delta of the current frame
    static float UnscaledDeltaTime();  // delta of the current frame
    static int64_t FrameCount();
    static float TimeScale();
    static void SetTimeScale(float scale);
    static bool Paused();
    static void SetPaused(bool paused);

    // Wall clock.
    static int64_t UtcNowMilliseconds();
    static double UtcNowSeconds();
    static int LocalOffsetSeconds();  // local time minus UTC, now
    // Local time minus UTC at another instant: a time of day some days away
    // may fall on the other side of a daylight-saving change.
    static int LocalOffsetSecondsAt(int64_t utcSeconds);

    // Manual mode: the wall clock starts at utcEpochSeconds and advances by each
    // frame's unscaled delta.
    static void UseManual(int64_t utcEpochSeconds, int localOffsetSeconds = 0);
    static void UseManual(int64_t utcEpochSeconds, LocalZone zone);
    static bool IsManual();
    // Moves the manual wall clock without running frames (a clock set back or
    // forward by the player, a long sleep of the device).
    static void SetManualUtc(int64_t utcEpochSeconds);
    static void AdvanceManualUtc(double seconds);

    // Called by Application::Tick at the start of each frame.
    static void BeginFrame(double deltaSeconds);
};

}  // namespace engine
