/*
 * Counts a level's time down and reports, per Advance, a changed whole second or the one moment
 * time runs out, after which the countdown rests until GrantTime; untimed levels only gather
 * elapsed time.
 */
#include "game/Game/LevelClock.h"

#include <cmath>

namespace quorlin {

void LevelClock::Start(int levelTimeSeconds) {
    _timed = levelTimeSeconds >= 1;
    _elapsed = 0;
    _remaining = _timed ? static_cast<float>(levelTimeSeconds) : -1.0f;
    _lastShownSecond = 0;
    _spent = false;
}

void LevelClock::GrantTime(float seconds) {
    if (!_timed) return;
    // Replaces the remaining time instead of adding to it.
    _remaining = seconds;
    _spent = false;
    _lastShownSecond = static_cast<int>(std::floor(_remaining));
}

LevelClock::Step LevelClock::Advance(float dt, bool countdownRuns, bool anyPassengerWalking) {
    _elapsed += dt;
    Step step;
    if (!_timed) return step;
    if (countdownRuns && !_spent) _remaining -= dt;
    // Rounds down, so 0.4 still shows 0 and only a value below zero, such as -0.1, gives -1 and
    // can end the level.
    const int s = static_cast<int>(std::floor(_remaining));
    if (s == _lastShownSecond) return step;
    _lastShownSecond = s;
    if (s >= 0) {
        step.timeUpdated = true;
        return step;
    }
    // A walk under way may still win the level: the test is repeated when the second changes again.
    if (_spent || anyPassengerWalking) return step;
    _spent = true;
    step.outOfTime = true;
    return step;
}

}  // namespace quorlin
