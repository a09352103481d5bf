#pragma once
#include <functional>
#include <string>

#include "engine/Routine.h"

namespace quorlin {

// Base of countdown labels refreshed once a second of game time. A concrete
// label supplies the decider; the base turns its answer into the label text.
// The owning component forwards its enable, disable and destroy to the calls
// below and shows Text() in its text element.
class GenericTimer : public engine::RoutineOwner {
public:
    enum class EventTimeState { NotStarted = 0, Active = 1, Ended = 2 };
    using TimeDecider = std::function<EventTimeState(std::string& remainingTime, bool& shouldShowTime)>;

    ~GenericTimer() override = default;

    void OnEnable();
    void OnDisable();
    void OnDestroy();
    void UpdateVisuals();

    const std::string& Text() const { return _timeText; }
    bool IsRefreshing() const { return engine::Routines::IsRunning(_timerCoroutine); }

protected:
    virtual TimeDecider GetDecider() = 0;

private:
    engine::Routine Refresh();

    std::string _timeText;
    engine::RoutineHandle _timerCoroutine;
};

}  // namespace quorlin
