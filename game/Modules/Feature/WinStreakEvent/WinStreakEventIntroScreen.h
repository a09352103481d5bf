#pragma once
#include <functional>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "game/Modules/Feature/WinStreakEvent/WinStreakEventData.h"
#include "game/Modules/UI/BaseScreen.h"

namespace quorlin {

struct WinStreakEventIntroScreenParameters : BaseScreenParameters {
    std::string source;  // "intro", "loop", "fail", "daily", "button" or ""
    std::function<void()> onComplete;
    void OnScreenDropped() override {
        auto done = std::move(onComplete);
        onComplete = nullptr;
        if (done) done();
    }
};

// The invitation to a balloon run; starting (after a rewarded ad when so
// configured) opens the start screen. One component for the day and the
// night template. Parts: "ExitButton", "BackButton", "StartButton",
// "RewardedButton", "LockPanel" (with "Text").
class WinStreakEventIntroScreen : public BaseScreen {
public:
    static constexpr const char* LockText = "Win Streak Balloons will unlock at Level {0}!";

    void PrepareOnce() override;
    void Prepare(const std::shared_ptr<BaseScreenParameters>& parameters) override;
    void OnDroppedBySceneChange() override;
    void Deserialize(const nlohmann::json& data) override;
    void OnExit();
    void OnStart();

    EventStage eventStage = EventStage::Day;

private:
    void Begin();
    std::string _source;
    std::function<void()> _onFlowComplete;
};

// The crowd fills up: the first bots' avatars appear while the count rises;
// then Start opens the event screen. Parts: "StartButton", "Bubble" (a ProfilesBubble).
class WinStreakEventStartScreen : public BaseScreen {
public:
    void PrepareOnce() override;
    void Prepare(const std::shared_ptr<BaseScreenParameters>& parameters) override;
    void OnDroppedBySceneChange() override;
    void Deserialize(const nlohmann::json& data) override;
    void OnStart();

    EventStage eventStage = EventStage::Day;
    float startDelay = 0.3f;

private:
    std::function<void()> _onComplete;
};

}  // namespace quorlin
