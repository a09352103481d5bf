#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "game/Game/LevelType.h"
#include "game/Modules/UI/BaseScreenParameters.h"
#include "game/Modules/Utility/Inventory/RewardData.h"
#include "game/Modules/Utility/SceneHandler/SceneType.h"

namespace quorlin {

enum class EventState : int { NotParticipated = 0, InFirst = 1, CompletedFirst = 2, InSecond = 3, CompletedSecond = 4 };
enum class EventStage : int { Day = 0, Night = 1 };
enum class WinStreakEventRewardType : int { Big = 0, Half = 1 };
enum class WinStreakEventScreenOpenType : int { Normal = 0, Win = 1, Lose = 2 };

struct BotInfo {
    int Id = 0;
    int IconId = 0;
    int FrameId = 0;
    bool operator==(const BotInfo&) const = default;
};

// The player's run, stored whole as one JSON text; times are UTC. `Seed`
// is drawn at each start: the bots' avatars, pass rates and drop-outs of a
// run come from it and the stage, so a restart replays the same run.
struct WinStreakEventPersistedData {
    int Id = 0;
    int StartTime = 0;
    int EventDay = 0;
    int WinCount = 0;
    bool IsParticipated = false;
    EventState State = EventState::NotParticipated;
    int LastRemindedDay = 0;
    int EventCompleteDay = 0;
    std::string StartSource;
    int EgoTargetStage = 0;
    std::vector<BotInfo> ParticipantBots;
    int Seed = 0;

    std::string ToJson() const;
    // A state outside 0 to 4 reads as NotParticipated (logged); text that
    // is no record reads as a new record.
    static WinStreakEventPersistedData FromJson(const std::string& text);
};

struct WinStreakDropRatio {
    LevelType Type = LevelType::Normal;
    float Min = 0;
    float Max = 0;
};

struct WinStreakRewardInfo {
    int StepIndex = 0;
    RewardData Reward;
};

// "EventData/Day/WinStreakEventData" and "EventData/Night/WinStreakEventData".
struct WinStreakEventData {
    int ParticipantCount = 0;
    int StepCount = 0;
    std::vector<WinStreakDropRatio> DropRatio;
    std::vector<WinStreakRewardInfo> RewardInfo;
    std::vector<int> FirstTimeWinAnimationShowSteps;
    std::vector<int> AfterFirstTimeWinAnimationShowSteps;

    // None, with the reason, for text that is no event: at least two
    // participants and one stage.
    static std::optional<WinStreakEventData> Parse(const std::string& text, std::string& error);
};

struct WinStreakRewardData {
    WinStreakEventRewardType rewardType = WinStreakEventRewardType::Big;
    int rewardAmount = 0;
    std::vector<BotInfo> ParticipantBots;
};

struct WinStreakEventScreenParameters : BaseScreenParameters {
    WinStreakEventScreenOpenType openType = WinStreakEventScreenOpenType::Normal;
    bool isFirstOpen = false;
    std::function<void()> onComplete;
    SceneType sceneAfterEnd = SceneType::None;

    void OnScreenDropped() override {
        auto done = std::move(onComplete);
        onComplete = nullptr;
        if (done) done();
    }
};

}  // namespace quorlin
