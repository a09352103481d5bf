#pragma once

namespace quorlin {

// The clocks of one level: the elapsed level time, counted every frame from
// the level's start, and in a timed level the countdown, which runs only
// while the controller says so (from the first walk or booster after the
// start or a resume). Plain data stepped once per frame by the controller's
// timer routine.
//
// The countdown fails the level when its whole seconds pass below zero, not
// at zero; while a passenger walks, the failure waits until the whole second
// changes again. A reported failure spends the limit: after a resume the
// countdown stands still below zero and cannot fail the level again, unless a
// continue granted it new time.
class LevelClock {
public:
    struct Step {
        bool timeUpdated = false;  // the shown whole seconds changed (not below zero)
        bool outOfTime = false;    // fail the level for time now
    };

    // A new level: elapsed time 0, the countdown at levelTimeSeconds when it
    // is at least 1, else untimed (remaining -1).
    void Start(int levelTimeSeconds);
    // The routine starts again after a resume: the elapsed time goes on and
    // the countdown keeps its value.
    void Restart() { _lastShownSecond = 0; }
    Step Advance(float dt, bool countdownRuns, bool anyPassengerWalking);

    bool IsTimed() const { return _timed; }
    float Elapsed() const { return _elapsed; }
    float Remaining() const { return _remaining; }
    // A continue after a time failure: the countdown stands at `seconds`
    // and can fail the level again.
    void GrantTime(float seconds);
    // A time failure has been reported.
    bool IsSpent() const { return _spent; }

private:
    bool _timed = false;
    float _elapsed = 0;
    float _remaining = -1;
    int _lastShownSecond = 0;
    bool _spent = false;
};

}  // namespace quorlin
