#pragma once
#include <functional>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/AnimationCurve.h"
#include "engine/Event.h"
#include "engine/Object.h"
#include "game/Modules/Feature/WinStreakEvent/WinStreakEventData.h"
#include "game/Modules/UI/BaseScreen.h"

namespace quorlin {

class WinStreakEventCharacter;
class WinStreakEventScreenItem;

// The balloon track: stages from 0 at the bottom to the last at the top,
// the player's rider at the current stage and the bots beside it, the
// participant and stage counters and the time left. Opened from the menu
// (Normal), after a win whose stage shows the animation (Win: the riders
// rise, the dropped bots burst), or after a lost run (Lose: the player's
// balloon bursts). One component for the day and the night template.
//   {"type": "WinStreakEventScreen", "eventStage": 0, timings...}
// Parts: "ExitButton", "TapToContinue", "Track" (a ScrollRect) with its
// "Content" (stage 0 at the bottom, the riders on it), "ParticipantCount",
// "StageCount", "Texts/Activated", "Texts/Completed" (with "Time"),
// "Texts/Failed", "RunningTime", and the cloud layers "Clouds/Back",
// "Clouds/Mid", "Clouds/Front", which follow the track's scrolling slower
// than it, each at its own speed.
// The layout follows the screen's width: the stages stretch across it and
// the rows of riders take as many bots as the width holds.
class WinStreakEventScreen : public BaseScreen {
public:
    static constexpr int MaxShownBots = 25;
    static constexpr float _itemHeight = 300;
    static constexpr float _itemWidth = 100;
    static constexpr float _itemWidthWithOffset = 150;
    static constexpr float _leftOffset = 300;

    void PrepareOnce() override;
    void Prepare(const std::shared_ptr<BaseScreenParameters>& parameters) override;
    void OnDroppedBySceneChange() override;
    void Deserialize(const nlohmann::json& data) override;

    void PlayWinAnimation(std::function<void()> onComplete);
    void PlayLoseAnimation();
    void Exit();

    EventStage eventStage = EventStage::Day;
    float resultAnimationDelay = 0.5f;
    float hideScreenDelayWin = 2.0f;
    float hideScreenDelayLose = 2.0f;
    float loseSoundDelay = 0.6f;
    // The first opening of a run shows the top of the track (the grand
    // prize) and scrolls down to the start.
    float initialAnimDuration = 1.5f;
    float initialAnimDelay = 0.3f;
    engine::AnimationCurve initialAnimCurve = engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
    // Share of the track's movement that each cloud layer follows.
    float cloudParentScrollSpeed = 0.1f;
    float cloudMidParentScrollSpeed = 0.1f;
    float cloudFrontParentScrollSpeed = 0.1f;

    int CharacterCount() const { return static_cast<int>(_characters.size()); }
    // Full rows of bots beside the player at the screen's current width.
    int BotsPerRow() const;
    // How far the track is scrolled: 0 shows its top stage, TrackBottom()
    // its start.
    float TrackPosition() const;
    float TrackBottom() const;

protected:
    void OnDestroy() override;
    void LateUpdate() override;

private:
    void Build(WinStreakEventScreenOpenType openType);
    void PlaceCharacters(WinStreakEventScreenOpenType openType);
    void RunOnComplete();
    void IgnoreParentGroups(bool ignore);
    void SetInitialPosition(bool isFirstOpen);
    void SetTrackPosition(float position);
    void SetScrolling(bool on);
    float ItemDepth(int stage) const;
    float UsableWidth() const;

    std::vector<engine::Tracked<WinStreakEventScreenItem>> _items;
    std::vector<engine::Tracked<WinStreakEventCharacter>> _characters;
    int winCount = 0;
    bool _isPrepared = false;
    std::function<void()> _onFlowComplete;
    std::function<void()> _onComplete;
    SceneType _sceneAfterEnd = SceneType::None;
    WinStreakEventScreenOpenType _openType = WinStreakEventScreenOpenType::Normal;
    engine::Event<int>::Handle _time;
};

}  // namespace quorlin
