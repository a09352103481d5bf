#pragma once
#include <functional>
#include <string>

#include "engine/Component.h"

namespace quorlin {

// Base of countdown labels refreshed once a second of game time while the
// component is enabled. A concrete label supplies the decider; the base turns
// its answer into the label text, Text(), which the label's text element shows.
class GenericTimer : public engine::Component {
public:
    enum class EventTimeState { NotStarted = 0, Active = 1, Ended = 2 };
    using TimeDecider = std::function<EventTimeState(std::string& remainingTime, bool& shouldShowTime)>;

    void UpdateVisuals();

    const std::string& Text() const { return _timeText; }
    bool IsRefreshing() const { return engine::Routines::IsRunning(_timerCoroutine); }

protected:
    virtual TimeDecider GetDecider() = 0;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    engine::Routine Refresh();

    std::string _timeText;
    engine::RoutineHandle _timerCoroutine;
};

}  // namespace quorlin
