#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Routine.h"

namespace engine {
class Animator;
class Text;
}  // namespace engine

namespace quorlin {

enum class TimerType : int {
    Leaderboard = 0,
    Result = 1,
    HudLeague = 2,
    PVP = 3,
    SeasonalEvent = 4,
    LimitedTimeOffer = 5,
};

// The countdown label of a tournament, the seasonal event or the
// limited-time offer: while active it shows the remaining time, refreshed
// once a second. Its label is the text on its own object (else the first
// below it); {"timerType": 0..5 or the type's name}.
class Timer : public engine::Component {
public:
    static constexpr const char* LeagueEndedAnim = "LeagueEndedAnim";
    static constexpr const char* LeagueTimerAnimation = "LeagueTimerAnimation";

    TimerType GetType() const { return type; }
    void SetType(TimerType value) { type = value; }
    bool IsActive() const { return isActive; }
    bool IsRefreshing() const { return engine::Routines::IsRunning(_timerCoroutine); }

    void Deserialize(const nlohmann::json& data) override;
    void Serialize(nlohmann::json& out) const override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Activate();
    void OnFirstStart();
    void StartRefresh();
    void StopRefresh();
    engine::Routine Refresh();
    void ShowCurrent();
    void SetImagesEnabled(bool enabled);
    void PlayAnimation(const char* state);

    engine::Text* timeLeftText = nullptr;
    TimerType type = TimerType::Leaderboard;
    engine::Animator* animator = nullptr;
    engine::RoutineHandle _timerCoroutine;
    bool isActive = false;
    engine::Event<>::Handle _newLeague;
};

}  // namespace quorlin
