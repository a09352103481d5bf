#pragma once
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/Event.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "game/Game/GameControllerBase.h"
#include "game/Game/Level.h"
#include "game/Game/LevelClock.h"
#include "game/Game/LevelEventParameters.h"
#include "game/Game/LevelType.h"
#include "game/Game/SeatState.h"
#include "game/Modules/Utility/GameEventHub/GameEventRegistration.h"
#include "game/Modules/Utility/Inventory/RewardData.h"

namespace quorlin {

class GameHudBG;
class LevelBoard;
class Person;

// The level controller of the game scene. It starts the level that its
// LevelBoard builds, turns fresh taps into moves or booster uses, counts moves
// and time, decides after every walk (by the rules' queries over the board's
// live state) whether the level is won or failed, reports the level's start
// and end on the game-event hub and resumes it after an accepted end-game
// offer. A level ends once: after a win or a failure nothing but that resume
// or a skip changes its outcome. What its events carry is
// LevelEventParameters'; what follows an end (screens, scene loads) is
// LevelEndFlow's.
class GameManager : public GameControllerBase {
public:
    enum class GameState { Normal = 1, TeleportBooster = 2, SwapBooster = 3 };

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
    // The level moves an accepted end-game offer adds.
    static constexpr int kEndGameOfferMoves = 5;
    // The seconds it adds after a time failure: five moves at three seconds each.
    static constexpr int kEndGameOfferSeconds = 15;

    static GameManager* instance();

    void SetHud(Hud hud) { _hud = std::move(hud); }

    // Ends the level as won (also through a skip or the side skip).
    void LevelSuccess();
    // Ends the level as lost: "out-of-moves", "person-out-of-moves",
    // "out-of-time", "person-timer-over"; also "restart" and "quit".
    void LevelFailed(const std::string& endType);
    void MoveFromBooster(int movingPersonCount);
    // Booster modes: in one, board taps go to that booster (SwapBooster,
    // TeleportBooster beside the controller). Entering one lets go of the
    // move input's choice and of the other booster's; leaving one lets go of its own.
    void ActivateTeleportBooster();
    void DeactivateTeleportBooster();
    void ActivateSwapBooster();
    void DeactivateSwapBooster();
    void SetBlockInputForBooster(bool isBlock) { _blockInputForBooster = isBlock; }
    bool blockInputForBooster() const { return _blockInputForBooster; }
    void DisableBoard();
    void OnSkipClickedInHUD();
    bool UsableMoveLeft() const;
    bool IsBigLevel() const;
    void PrintBoard() const;

    // Parameters of the level events.
    ParameterDictionary GetLevelStartParameters() override;
    std::vector<std::string> GetLevelStartAnalyticParameters() override;
    ParameterDictionary GetLevelEndParameters(bool isSuccess, const std::string& endType);
    std::vector<std::string> GetLevelEndAnalyticParameters(bool isSuccess);
    ParameterDictionary GetDefaultParameters() override;
    int GetCorrectSeatCount() const;
    ParameterDictionary GetExtraMetricsBackend() const { return {}; }
    RewardData GetReward() const;

    // State, for the interface, the boosters and tests.
    LevelBoard* Board() const;
    int moveCount() const { return _moveCount; }
    int movingPersonCount() const { return _movingPersonCount; }
    bool firstMoveDone() const { return _firstMoveDone; }
    float LevelTime() const { return _clock.Elapsed(); }
    float LevelRemainingTime() const { return _clock.Remaining(); }
    int SkipDuration() const { return _skipDuration; }
    float MultiplierAmount() const { return _multiplierAmount; }
    void SetMultiplierAmount(float amount) { _multiplierAmount = amount; }
    LevelType levelType() const { return _levelType; }
    GameState gameState() const { return _gameState; }
    // Playing, or ended: won or failed (until a resume).
    bool IsLevelEnded() const { return _ended != Ended::No; }
    bool IsLevelWon() const { return _ended == Ended::Won; }
    // The level text did not give a board: the scene shows the way back.
    bool IsLevelMissing() const { return _levelMissing; }

    // The end-game offer by accept kind, the boosters, the quit tries; the
    // boosters and the offer count their uses here.
    LevelEventTexts::UseCounts useCounts;
    std::array<int, 10> failStageEgoAccepted{-1, -1, -1, -1, -1, -1, -1, -1, -1, -1};

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    enum class Ended { No, Won, Failed };

    bool LoadLevel();
    void ShowHud(const Level& level);
    void BindListeners();
    void RegisterHubCallbacks();
    void StartLevelTimer(bool start);
    void StopLevelTimer();
    engine::Routine LevelTimerRoutine();
    void UpdateSideSkipButton();
    void HideSideSkipButton();
    bool IsPointerOverInterface() const;
    bool AnyPassengerWalking() const;
    std::vector<Person*> People() const;
    LevelEventParameters::Facts Facts() const;

    // Bus listeners.
    void SeatCheckComplete();
    void EnableAllBoardTiles();
    void EnableSpecificBoardTiles(const std::vector<Level::GridPos>& cells);
    void OnPersonTimerOver();
    void OnMoveStarted();
    // Move's report of a walk's end, heard before "SeatCheckComplete".
    void OnWalkEnded(Person& person, SeatState state);

    // Hub callbacks.
    void EndGameOfferUsed(ParameterDictionary& parameters);
    void OnLevelSuccess(ParameterDictionary& parameters);

    Hud _hud;
    std::vector<GameEventRegistration> _hubRegistrations;
    engine::Event<Person&, SeatState>::Handle _walkEnded;

    bool _started = false;
    bool _levelMissing = false;
    int _moveCount = 0;
    bool _movesDisplayShown = false;
    int _movingPersonCount = 0;
    bool _firstMoveDone = false;
    bool _isFirstMoveTriggered = false;
    LevelClock _clock;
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
    bool _successHandled = false;
    bool _sideSkipPending = false;
};

}  // namespace quorlin
