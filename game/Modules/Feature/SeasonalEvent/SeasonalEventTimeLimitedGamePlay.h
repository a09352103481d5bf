#pragma once
#include "engine/ChildRef.h"
#include "game/Modules/Feature/SeasonalEvent/SeasonalEventGamePlayBase.h"

namespace engine {
class Animator;
class Image;
class RectTransform;
class Text;
}  // namespace engine

namespace quorlin {

// Hats: a countdown of the level's time limit starts with the first move and
// ticks every 0.1 s of game time; a win before the limit collects 10 items
// times the level's reward multiplier, a win after it nothing. A level that
// neither duration list names has no countdown and its win collects as in time.
//   {"type": "SeasonalEventTimeLimitedGamePlay", "timerText": "Visuals/TimerText",
//    "fillImage": "Visuals/Ring", "visuals": "Visuals", "animator": ".",
//    "targetImage": "Visuals/Ring", "follower": "Visuals/Follower", "radius": 100}
class SeasonalEventTimeLimitedGamePlay : public SeasonalEventGamePlayBase {
public:
    static constexpr float TickSeconds = 0.1f;
    static constexpr float ItemsPerWin = 10;

    void Prepare(SeasonalEventGamePlayType type) override;
    void OnGameSuccess(ParameterDictionary& parameters) override;
    void OnGameAccept(ParameterDictionary& parameters) override;
    void OnGameQuit(ParameterDictionary& parameters) override;
    void OnGameEnd(ParameterDictionary& parameters) override;
    void OnFirstMove(ParameterDictionary& parameters) override;
    void ShowCompleteAnimationIfNeeded(ParameterDictionary& parameters) override;

    float EventDuration() const { return static_cast<float>(_ticks) * TickSeconds; }
    float LevelDuration() const { return _levelDuration; }
    bool IsCounting() const { return _counting; }
    bool IsDurationCompleted() const { return _durationCompleted; }

    void Deserialize(const nlohmann::json& data) override;

protected:
    void Update() override;

private:
    void Tick();
    void UpdateFollower();
    void ShowVisuals(bool shown);

    float _levelDuration = 0;
    float _durationRatio = 0;
    bool _durationCompleted = false;
    // The countdown: started once per level, stopped for good by a quit.
    bool _started = false;
    bool _counting = false;
    int _ticks = 0;          // ticks so far; the first comes with the first move
    double _sinceStart = 0;  // game time counted since the first move

    engine::ChildRef<engine::Text> timerText;
    engine::ChildRef<engine::Image> fillImage;
    std::string visuals;
    engine::ChildRef<engine::Animator> animator;
    engine::ChildRef<engine::Image> targetImage;
    engine::ChildRef<engine::RectTransform> follower;
    float radius = 100;
};

}  // namespace quorlin
