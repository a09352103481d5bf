/*
 * Keeps the engine's time as whole-nanosecond totals that BeginFrame advances once per frame and
 * the getters turn into seconds. Pause and time scale touch only the scaled total. The manual flag
 * decides where wall-clock readings, the local offset and the time since start-up come from: the
 * system, or values that move with the frames and the manual setters.
 */
#include "engine/Clock.h"

#include <chrono>
#include <cmath>
#include <ctime>
#include <utility>

#include "engine/Statics.h"

namespace engine {
namespace {
constexpr int64_t kNs = 1'000'000'000;

// Rounds to the nearest nanosecond: 1/60 s becomes 16,666,667 ns, so sixty such frames make
// 1,000,000,020 ns and reach the full second.
int64_t ToNs(double seconds) { return static_cast<int64_t>(std::llround(seconds * static_cast<double>(kNs))); }
double ToSeconds(int64_t ns) { return static_cast<double>(ns) / static_cast<double>(kNs); }

struct State {
    int64_t scaledNs = 0;
    int64_t unscaledNs = 0;
    int64_t deltaNs = 0;
    int64_t unscaledDeltaNs = 0;
    int64_t frameCount = 0;
    float timeScale = 1.0f;
    bool paused = false;
    bool manual = false;
    int64_t manualUtcNs = 0;
    LocalZone zone;
    std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
};
State& S() { return StaticState<State>::Get(); }

// The offset is the one in force at the given instant, daylight saving included, in seconds east
// of UTC.
int SystemLocalOffset(std::time_t at) {
    std::tm local{};
    localtime_r(&at, &local);
    return static_cast<int>(local.tm_gmtoff);
}
}  // namespace

// The last change at or before the instant wins. With a base of 3600 and a change to 7200 at
// second 1000, second 999 gives 3600 and second 1000 gives 7200. The walk stops at the first later
// change, so it depends on ascending order.
int LocalZone::OffsetAt(int64_t utcSeconds) const {
    int offset = OffsetSeconds;
    for (const Change& change : Changes) {
        if (change.FromUtcSeconds > utcSeconds) break;
        offset = change.OffsetSeconds;
    }
    return offset;
}

double Clock::Time() { return ToSeconds(S().scaledNs); }
double Clock::UnscaledTime() { return ToSeconds(S().unscaledNs); }
double Clock::RealtimeSinceStartup() {
    // In manual mode this stands still between frames, so a scripted run does not depend on how
    // fast it executes.
    if (S().manual) return ToSeconds(S().unscaledNs);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - S().start).count();
}
float Clock::DeltaTime() { return static_cast<float>(ToSeconds(S().deltaNs)); }
float Clock::UnscaledDeltaTime() { return static_cast<float>(ToSeconds(S().unscaledDeltaNs)); }
int64_t Clock::FrameCount() { return S().frameCount; }
float Clock::TimeScale() { return S().timeScale; }
void Clock::SetTimeScale(float scale) { S().timeScale = scale < 0 ? 0 : scale; }
bool Clock::Paused() { return S().paused; }
void Clock::SetPaused(bool paused) { S().paused = paused; }

int64_t Clock::UtcNowMilliseconds() {
    if (S().manual) return S().manualUtcNs / 1'000'000;
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}
double Clock::UtcNowSeconds() {
    if (S().manual) return ToSeconds(S().manualUtcNs);
    return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
}
int Clock::LocalOffsetSeconds() { return LocalOffsetSecondsAt(UtcNowMilliseconds() / 1000); }
int Clock::LocalOffsetSecondsAt(int64_t utcSeconds) {
    return S().manual ? S().zone.OffsetAt(utcSeconds) : SystemLocalOffset(static_cast<std::time_t>(utcSeconds));
}

void Clock::UseManual(int64_t utcEpochSeconds, int localOffsetSeconds) {
    UseManual(utcEpochSeconds, LocalZone{localOffsetSeconds, {}});
}
// Replaces only the wall clock and the zone; frame totals, scale and pause carry on as they were.
void Clock::UseManual(int64_t utcEpochSeconds, LocalZone zone) {
    S().manual = true;
    S().manualUtcNs = utcEpochSeconds * kNs;
    S().zone = std::move(zone);
}
bool Clock::IsManual() { return S().manual; }
void Clock::SetManualUtc(int64_t utcEpochSeconds) { S().manualUtcNs = utcEpochSeconds * kNs; }
void Clock::AdvanceManualUtc(double seconds) { S().manualUtcNs += ToNs(seconds); }

void Clock::BeginFrame(double deltaSeconds) {
    auto& s = S();
    // A zero or negative delta moves no time, yet the frame is still counted. For 0.02 s at scale
    // 0.5 the unscaled total grows by 20,000,000 ns and the scaled one by 10,000,000 ns.
    const int64_t dt = deltaSeconds > 0 ? ToNs(deltaSeconds) : 0;
    s.unscaledDeltaNs = dt;
    s.unscaledNs += dt;
    // Scaled time stands still while paused and follows the time scale.
    s.deltaNs = s.paused ? 0 : static_cast<int64_t>(std::llround(static_cast<double>(dt) * s.timeScale));
    s.scaledNs += s.deltaNs;
    s.frameCount++;
    if (s.manual) s.manualUtcNs += dt;
}

}  // namespace engine
