#pragma once
#include <array>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "game/Game/EventManager.h"
#include "game/Game/GameControllerBase.h"
#include "game/Game/Level.h"
#include "game/Game/LevelType.h"
#include "game/Game/MoveRecord.h"
#include "game/Modules/Utility/GameEventHub/GameEventRegistration.h"
#include "game/Modules/Utility/Inventory/RewardData.h"

namespace quorlin {

class GameHudBG;
class LevelBoard;
class Move;
class Person;

// The level controller of the game scene. It builds the level (with the
// LevelBoard beside it), turns fresh taps into moves or booster uses, counts
// moves and time, decides success and the four failure kinds after every
// walk, and reports the level's start and end on the game-event hub. A level
// ends once: after a win or a failure nothing but an explicit resume (the
// end-game offer) or a skip changes its outcome.
class GameManager : public GameControllerBase {
public:
    enum class GameState { Normal = 1, TeleportBooster = 2, SwapBooster = 3 };

    // The controller's own keys of the level parameters.
    struct GameParameters {
        static constexpr const char* LevelType = "level_type";
        static constexpr const char* LevelTime = "level_time_secs";
        static constexpr const char* TotalNumberOfSeatsInLevel = "total_number_of_seats_in_level";
        static constexpr const char* Move1To10Sequence = "move_1_10_sequence";
        static constexpr const char* Move11To20Sequence = "move_11_20_sequence";
        static constexpr const char* Move21To30Sequence = "move_21_30_sequence";
        static constexpr const char* Move31To40Sequence = "move_31_40_sequence";
        static constexpr const char* Move41To50Sequence = "move_41_50_sequence";
        static constexpr const char* SuccessType = "success_type";
        static constexpr const char* FailType = "fail_type";
        static constexpr const char* EgoStage = "ego_stage";
        static constexpr const char* UserSegment = "user_segment";
        static constexpr const char* ExtraMetrics = "extra_metrics";
        static constexpr const char* MetricsAtLevelEnd = "metrics_at_level_end";
        static constexpr const char* AppsFlyerID = "appsflyer_id";
    };

    // Handed to a level by whoever starts it: its LevelType (Normal unless
    // set) and the reward of a Hard or SuperHard start.
    struct GameStartParameters {
        static quorlin::LevelType GetLevelType();
        static void SetLevelType(quorlin::LevelType type);
        static RewardData& levelSuccessReward();
    };

    // The interface objects the controller drives; any may be missing.
    struct Hud {
        engine::Tracked<engine::GameObject> sideSkipButton;
        engine::Tracked<engine::GameObject> movesDisplay;
        engine::Tracked<engine::GameObject> timeDisplay;
        engine::Tracked<GameHudBG> largeTopBackground;
        engine::Tracked<GameHudBG> smallTopBackground;
        engine::Tracked<engine::GameObject> boosterPanel;
    };

    static constexpr int EGO_COIN_REWARD_AMOUNT = 5;
    static constexpr int EGO_REWARDED_REWARD_AMOUNT = 5;
    static constexpr int EGO_COIN_PRIZE = 2000;
    static constexpr int kDefaultSkipDuration = 45;

    static GameManager* instance();

    void SetHud(Hud hud) { _hud = std::move(hud); }
    // Where taps go in the booster states; the boosters install their input.
    void SetBoosterInput(GameState state, std::function<void()> onClick);

    // Ends the level as won (also through a skip or the side skip).
    void LevelSuccess();
    // Ends the level as lost: "out-of-moves", "person-out-of-moves",
    // "out-of-time", "person-timer-over"; also "restart" and "quit".
    void LevelFailed(const std::string& endType);
    void MoveFromBooster(int movingPersonCount);
    void ActivateTeleportBooster();
    void DeactivateTeleportBooster();
    void ActivateSwapBooster();
    void DeactivateSwapBooster();
    void SetBlockInputForBooster(bool isBlock) { _blockInputForBooster = isBlock; }
    void DisableBoard();
    void OnSkipClickedInHUD();
    // One decorative carriage piece ("Left"/"Right" of the rows, "Front"/"Back"
    // of the columns) under the board, in the level type's train material;
    // its rails stay with the controller when the board slides away.
    void InstantiateBg(const std::string& side, int length, LevelType levelType);
    bool UsableMoveLeft() const;
    bool IsBigLevel() const;
    void PrintBoard() const;

    // Parameters of the level events.
    ParameterDictionary GetLevelStartParameters() override;
    std::vector<std::string> GetLevelStartAnalyticParameters() override;
    ParameterDictionary GetLevelEndParameters(bool isSuccess, const std::string& endType);
    std::vector<std::string> GetLevelEndAnalyticParameters(bool isSuccess);
    ParameterDictionary GetDefaultParameters() override;
    std::string GetMoveSeqBase64(int start, int end) const;
    std::string GetFailStageEgoAcceptedString() const;
    int GetMoveCount(MoveType moveType) const;
    int GetCorrectSeatCount() const;
    ParameterDictionary GetExtraMetricsBackend() const { return {}; }
    RewardData GetReward() const;

    // State, for the interface, the boosters and tests.
    LevelBoard* Board() const;
    int moveCount() const { return _moveCount; }
    int movingPersonCount() const { return _movingPersonCount; }
    bool firstMoveDone() const { return _firstMoveDone; }
    float LevelTime() const { return _levelTime; }
    float LevelRemainingTime() const { return _levelRemainingTime; }
    int SkipDuration() const { return _skipDuration; }
    float MultiplierAmount() const { return _multiplierAmount; }
    void SetMultiplierAmount(float amount) { _multiplierAmount = amount; }
    LevelType levelType() const { return _levelType; }
    GameState gameState() const { return _gameState; }
    // Playing, or ended: won or failed (until a resume).
    bool IsLevelEnded() const { return _ended != Ended::No; }
    bool IsLevelWon() const { return _ended == Ended::Won; }

    int rewardedMoveEGOUseCount = 0;
    int coinedMoveEGOUseCount = 0;
    int rewardedSkipMoveEGOUseCount = 0;
    int rewardedTimeEGOUseCount = 0;
    int coinedTimeEGOUseCount = 0;
    int rewardedSkipTimeEGOUseCount = 0;
    int swapBoosterUseCount = 0;
    int teleportBoosterUseCount = 0;
    int swapBoosterTimedUseCount = 0;
    int teleportBoosterTimedUseCount = 0;
    int quitTryCount = 0;
    std::array<int, 10> failStageEgoAccepted{-1, -1, -1, -1, -1, -1, -1, -1, -1, -1};

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    enum class Ended { No, Won, Failed };

    bool LoadLevel();
    void BindListeners();
    void RegisterHubCallbacks();
    void StartLevelTimer(bool start);
    void StopLevelTimer();
    engine::Routine LevelTimerRoutine(bool start);
    void UpdateSideSkipButton();
    void HideSideSkipButton();
    bool IsPointerOverInterface() const;
    bool AnyPassengerWalking() const;
    std::vector<Person*> People() const;
    void OpenEndGameOffer(const std::string& endType);

    // Bus listeners.
    void SeatCheckComplete();
    void EnableAllBoardTiles();
    void EnableSpecificBoardTiles(const std::vector<Level::GridPos>& cells);
    void OnPersonTimerOver();
    void OnMoveStarted();

    // Hub callbacks.
    void OnLevelRetry();
    void EndGameOfferUsed(ParameterDictionary& parameters);
    void OnLevelSkip();
    void LevelSuccessFlowComplete();
    void OnLevelSuccess(ParameterDictionary& parameters);
    void OnReturnHome();
    void OnQuit(ParameterDictionary& parameters);

    Hud _hud;
    std::function<void()> _swapBoosterInput;
    std::function<void()> _teleportBoosterInput;
    std::vector<GameEventRegistration> _hubRegistrations;

    bool _started = false;
    int _moveCount = 0;
    int _levelMoveLimit = 0;
    bool _movesDisplayShown = false;
    int _movingPersonCount = 0;
    bool _firstMoveDone = false;
    bool _isFirstMoveTriggered = false;
    float _levelTime = 0;
    float _levelRemainingTime = -1;
    int _lastShownSecond = 0;
    engine::RoutineHandle _levelTimerRoutine;
    bool _levelTimerRunning = false;
    int _skipDuration = kDefaultSkipDuration;
    float _multiplierAmount = 1;
    LevelType _levelType = LevelType::Normal;
    GameState _gameState = GameState::Normal;
    bool _blockInputForBooster = false;
    bool _isSideSkipEnabledSegmentationCheck = false;
    Ended _ended = Ended::No;
    std::string _failEndType;
    std::set<int> _personOutOfMovesReported;  // passengers whose "person-out-of-moves" was reported
    bool _successHandled = false;
    bool _sideSkipPending = false;
};

}  // namespace quorlin
