/*
 * Runs one level from load to end. Start reads the board, sets the clock and the move limit, and
 * subscribes to the event manager and the hub; taps then go to Move or to the active booster. Walk
 * events keep the move and walker counts, and a seat check or a timer decides the result, which is
 * held in _ended. A win is finished in the hub's LevelSuccess callback, while a failure can be
 * taken back by EndGameOfferUsed. When registration or loading fails, no listener is bound and
 * taps are ignored.
 */
#include "game/Game/GameManager.h"

#include <fmt/format.h>

#include "engine/BoxCollider.h"
#include "engine/Clock.h"
#include "engine/EventSystem.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Statics.h"
#include "engine/Templates.h"
#include "engine/Transform.h"
#include "engine/Tween.h"
#include "engine/TweenShortcuts.h"
#include "game/Game/AudioManagerOld.h"
#include "game/Game/BoardRules.h"
#include "game/Game/ChallengeModeAdapter.h"
#include "game/Game/EventManager.h"
#include "game/Game/EventName.h"
#include "game/Game/GameHudBG.h"
#include "game/Game/GameParameters.h"
#include "game/Game/LevelBoard.h"
#include "game/Game/LevelCategory.h"
#include "game/Game/LevelEndFlow.h"
#include "game/Game/Move.h"
#include "game/Game/MoveParameters.h"
#include "game/Game/Person.h"
#include "game/Game/PreBoosterInGame.h"
#include "game/Game/SwapBooster.h"
#include "game/Game/TeleportBooster.h"
#include "game/Game/Tile.h"
#include "game/League/LevelSuccess/LeagueLevelSuccessScreen.h"
#include "game/Modules/Analytics/SegmentationHelper.h"
#include "game/Modules/Audio/AudioManager.h"
#include "game/Modules/Feature/Multiplier/MultiplierManager.h"
#include "game/Modules/Monetization/EndGameOffer/EGOAcceptType.h"
#include "game/Modules/Monetization/InAppAdvertisementAdapter/AdManagerAdapter.h"
#include "game/Modules/UI/OverlayWarningHelper.h"
#include "game/Modules/Utility/Config/ConfigKey.h"
#include "game/Modules/Utility/Config/ConfigSystem.h"
#include "game/Modules/Utility/GameEventHub/GameEventHubHelper.h"
#include "game/Modules/Utility/Inventory/InventoryHelper.h"
#include "game/Modules/Utility/Level/LevelAddressableHelper.h"
#include "game/Modules/Utility/Level/LevelHelper.h"
#include "game/Modules/Utility/Persistence/PersistenceManagerOld.h"
#include "game/Modules/Utility/SceneHandler/SceneHandler.h"
#include "game/Modules/Utility/SceneHandler/SceneLoadParametersKeys.h"
#include "game/Modules/Utils/NumberFormat.h"

namespace quorlin {
namespace {

// Listeners are bound and unbound by this name, so both calls have to use the same one.
constexpr const char* kBusSource = "GameManager";
// Shown in place of the board when the level text gives none.
constexpr const char* kLevelLoadErrorTemplate = "Gameplay/LevelLoadError";

// Held outside the component so that the level type and the reward can be set before a GameManager
// exists and read once it starts.
struct State {
    engine::Tracked<GameManager> instance;
    LevelType startLevelType = LevelType::Normal;
    RewardData levelSuccessReward{InventoryItemType::Currency1, 0};
};

State& S() { return engine::StaticState<State>::Get(); }

}  // namespace

LevelType GameManager::GameStartParameters::GetLevelType() { return S().startLevelType; }
void GameManager::GameStartParameters::SetLevelType(LevelType type) { S().startLevelType = type; }
// Returns a reference, so a caller changes the stored reward in place.
RewardData& GameManager::GameStartParameters::levelSuccessReward() { return S().levelSuccessReward; }

GameManager* GameManager::instance() { return S().instance.Get(); }

// Looked up on each call and null when the component is missing, which is why the callers test it.
LevelBoard* GameManager::Board() const { return GetComponent<LevelBoard>(); }

std::vector<Person*> GameManager::People() const {
    LevelBoard* board = Board();
    // Without a board the list is empty, so loops over the passengers simply do nothing.
    return board ? board->People() : std::vector<Person*>{};
}

// --- Start and end of the scene

void GameManager::Awake() {
    GameControllerBase::Awake();
    // The early return in the base's Awake does not stop this one. A duplicate has to be caught
    // here, before it overwrites the slot of the live manager.
    if (!IsRegistered()) return;
    S().instance = this;
}

void GameManager::Start() {
    // Without this test a duplicate would load the board and bind the listeners a second time.
    if (!IsRegistered()) return;
    // Set before LoadLevel(), which starts the timer routine that reads _levelType for the skip
    // button.
    _levelType = GameStartParameters::GetLevelType();
    if (!LoadLevel()) {
        // Nothing starts and no level event is sent, but the player is told
        // and offered a way on instead of an empty carriage.
        _levelMissing = true;
        engine::Log::Error(fmt::format(
            "GameManager: level {} has no board to play; the player is offered to load it again or go to the menu",
            LevelHelper::GetLevelIndex()));
        engine::Templates::Instantiate(kLevelLoadErrorTemplate);
        return;
    }
    BindListeners();
    // Read once and kept, so the level events and the win screen use the same figure. It must be
    // set before the start parameters are built, because Facts() copies it.
    _multiplierAmount = _levelType == LevelType::Normal ? MultiplierManager::GetTotalMultiplier()
                                                        : MultiplierManager::GetTotalMultiplierForChallenge();
    ParameterDictionary start = GetLevelStartParameters();
    GameEventHubHelper::TriggerEvent(GameEventType::LevelStart, start, GetLevelStartAnalyticParameters(), std::nullopt,
                                     true);
    PersistenceManagerOld::SetIsInGameplay(true);
    EventManager::TriggerEvent(EventName::GameStarted);
    // With a configured start attempt of 3, attempts 1 and 2 keep the skip button hidden and
    // attempt 3 allows it. The answer is fixed for the rest of the level.
    _isSideSkipEnabledSegmentationCheck =
        LevelHelper::GetLevelAttemptNumber() >= ConfigSystem::GetInt(ConfigKey::SideSkipStartAttempt);
    RegisterHubCallbacks();
    // Set last, so Update() ignores taps until the listeners and hub callbacks are in place.
    _started = true;
}

// Both failing returns come before the level name is stored, the timer started or the interface
// shown, so Start() can stop without undoing anything.
bool GameManager::LoadLevel() {
    LevelBoard* board = Board();
    if (!board) {
        engine::Log::Error("GameManager: no LevelBoard beside the controller; the level cannot start");
        return false;
    }
    const int levelIndex = LevelHelper::GetLevelIndex();
    if (!board->ReadLevel(LevelAddressableHelper::LevelDataString())) return false;
    const Level& level = board->curLevel();
    PersistenceManagerOld::SetLevelName(fmt::format("Level {0}", levelIndex));
    // Only -1 asks for the default; other values, 0 included, are taken as written.
    _skipDuration = level.skipDuration == -1 ? kDefaultSkipDuration : level.skipDuration;
    // The clock needs its level time before the routine below makes its first Advance().
    _clock.Start(level.levelTime);
    // True keeps the clock as just set; false would call Restart() on it.
    StartLevelTimer(true);

    _moveCount = level.moveCount;
    int moveLimitOverride = -1;
    const bool challenge = ChallengeModeAdapter::IsChallengeMode();
    // A challenge looks up its own level index together with its category. The override replaces
    // the limit of the level text, and a value of 0 makes the level unlimited, because the next
    // step derives the flag from it.
    if (LevelHelper::TryGetMoveLimitOverride(challenge ? ChallengeModeAdapter::ChallengeLevelIndex() : levelIndex, "",
                                             moveLimitOverride, ChallengeModeAdapter::LevelCategory()))
        _moveCount = moveLimitOverride;
    // A count of 0 means "no limit" only at this point. Afterwards the flag carries that meaning,
    // so a limited level that has come down to 0 is told apart from an unlimited one.
    _movesDisplayShown = _moveCount != 0;
    if (const int extraMoves = PreBoosterInGame::Count(PreBoosterType::PreBooster1); extraMoves > 0) {
        // Extra Moves needs a move limit; a level without one plays as it is.
        if (_movesDisplayShown)
            _moveCount += PreBoosterInGame::kExtraMoves * extraMoves;
        else
            engine::Log::Warning("GameManager: Extra Moves in a level without a move limit has nothing to add");
    }
    // Needs the started clock and the final move count, since both decide which background is
    // shown.
    ShowHud(level);

    // These two events go out before BuildBoard(), so their listeners cannot count on the built
    // board.
    EventManager::TriggerEvent(EventName::MovesUpdated, _moveCount);
    EventManager::TriggerEvent(EventName::TimeUpdated);
    board->BuildBoard();
    return true;
}

void GameManager::ShowHud(const Level& level) {
    const bool timed = _clock.IsTimed();
    if (_hud.timeDisplay) _hud.timeDisplay->SetActive(timed);
    if (_hud.movesDisplay) _hud.movesDisplay->SetActive(_movesDisplayShown);
    // A timed level or one with a move count takes the large background; a level with neither
    // takes the small one.
    const bool large = timed || _moveCount != 0;
    // One background is activated and the other disabled, whatever they showed before; a reference
    // that is not set is skipped.
    if (GameHudBG* shown = large ? _hud.largeTopBackground.Get() : _hud.smallTopBackground.Get())
        shown->Activate(level.levelType);
    if (GameHudBG* hidden = large ? _hud.smallTopBackground.Get() : _hud.largeTopBackground.Get()) hidden->Disable();
}

void GameManager::BindListeners() {
    // The subscription is kept in _walkEnded so that OnDestroy() can end it.
    if (Move* move = GetComponent<Move>())
        _walkEnded = move->OnWalkEnded().Subscribe([this](Person& p, SeatState state) { OnWalkEnded(p, state); });
    // The first list holds handlers without arguments, the second the one that receives a list of
    // cells.
    EventManager::BindListeners(kBusSource,
                                {{EventName::SeatCheckComplete, this, &GameManager::SeatCheckComplete},
                                 {EventName::EnableAllBoardTiles, this, &GameManager::EnableAllBoardTiles},
                                 {EventName::PersonTimerOver, this, &GameManager::OnPersonTimerOver},
                                 {EventName::MoveStarted, this, &GameManager::OnMoveStarted}},
                                {{EventName::EnableSpecificBoardTiles, this, &GameManager::EnableSpecificBoardTiles}});
}

void GameManager::RegisterHubCallbacks() {
    // Two adapters for callbacks that do not need the event's parameters: "call" runs a method of
    // this manager, "flow" a plain LevelEndFlow function.
    auto call = [this](void (GameManager::*op)()) {
        return engine::WeakCall(this, [op](GameManager& self, ParameterDictionary&) { (self.*op)(); });
    };
    auto flow = [this](void (*step)()) {
        return engine::WeakCall(this, [step](GameManager&, ParameterDictionary&) { step(); });
    };
    _hubRegistrations.push_back(
        GameEventHubHelper::Register(GameEventType::LevelRetry, nullptr, flow(&LevelEndFlow::OnLevelRetry)));
    _hubRegistrations.push_back(GameEventHubHelper::Register(GameEventType::EndGameOfferUsed, nullptr,
                                                             engine::WeakCall(this, &GameManager::EndGameOfferUsed)));
    // A skip counts as a win: it runs LevelSuccess(), which sends the hub's LevelSuccess event,
    // and that one arrives at OnLevelSuccess() registered below.
    _hubRegistrations.push_back(
        GameEventHubHelper::Register(GameEventType::LevelSkip, nullptr, call(&GameManager::LevelSuccess)));
    _hubRegistrations.push_back(GameEventHubHelper::Register(GameEventType::LevelSuccessFlowComplete, nullptr,
                                                             flow(&LevelEndFlow::OnLevelSuccessFlowComplete)));
    _hubRegistrations.push_back(GameEventHubHelper::Register(GameEventType::LevelSuccess, nullptr,
                                                             engine::WeakCall(this, &GameManager::OnLevelSuccess)));
    _hubRegistrations.push_back(
        GameEventHubHelper::Register(GameEventType::ReturnHome, nullptr, flow(&LevelEndFlow::OnReturnHome)));
    _hubRegistrations.push_back(GameEventHubHelper::Register(
        GameEventType::Quit, nullptr,
        engine::WeakCall(this, [](GameManager&, ParameterDictionary& p) { LevelEndFlow::OnQuit(p); })));
}

void GameManager::OnDestroy() {
    // The listeners are removed by source name, which a duplicate shares with the live manager.
    // Without this test, destroying the duplicate would cut off the running level.
    if (IsRegistered()) {
        EventManager::UnbindListeners(kBusSource);
        // The level's tweens (walks, passengers' clips, the board's exit, the
        // camera) are bound to its objects and end with them. Tweens of kept
        // objects, such as the scene transition's fade and the coins still
        // flying to the coin bar, go on across the scene change.
        engine::Tweens::Kill(this);
        _hubRegistrations.clear();
        _walkEnded.Reset();
        if (S().instance.Get() == this) S().instance = {};
    }
    // Called for a duplicate too; the base compares the slot with itself before emptying it.
    GameControllerBase::OnDestroy();
}

// --- Input

bool GameManager::UsableMoveLeft() const { return !_movesDisplayShown || _moveCount > 0; }

// Looks through all hits and not just the first, so a button lying under or over the tutorial
// blocker still stops the tap.
bool GameManager::IsPointerOverInterface() const {
    // The tutorial's full-screen blocker lets taps through to the board.
    for (const engine::RaycastResult& hit : engine::EventSystem::RaycastAll(engine::Input::PointerPosition()))
        if (hit.gameObject && !hit.gameObject->CompareTag("TutorialBlocker")) return true;
    return false;
}

void GameManager::Update() {
    if (!_started) return;
    // The pointer test comes first, so the raycast runs only in a frame with a new press. An
    // exhausted move limit also stops the boosters, since they are reached through the same test.
    if (!engine::Input::GetPointerDown() || !UsableMoveLeft() || _blockInputForBooster || IsPointerOverInterface())
        return;
    // Each case returns, so the error below is reached only by a value outside the enum.
    switch (_gameState) {
        case GameState::SwapBooster:
            if (SwapBooster* swap = GetComponent<SwapBooster>()) swap->OnClick();
            return;
        case GameState::TeleportBooster:
            if (TeleportBooster* teleport = GetComponent<TeleportBooster>()) teleport->OnClick();
            return;
        case GameState::Normal:
            if (Move* move = GetComponent<Move>()) move->OnClick();
            return;
    }
    engine::Log::Error("GameManager: a tap in an unknown input state");
}

// Clears the selection and shuts the swap booster down, so that one handler at a time owns the
// taps. The state is written last and therefore stands even if those steps change it.
void GameManager::ActivateTeleportBooster() {
    if (Move* move = GetComponent<Move>()) move->DeselectSelectedPerson();
    if (SwapBooster* swap = GetComponent<SwapBooster>()) swap->Deactivate();
    _gameState = GameState::TeleportBooster;
}

void GameManager::DeactivateTeleportBooster() {
    if (TeleportBooster* teleport = GetComponent<TeleportBooster>()) teleport->Deactivate();
    _gameState = GameState::Normal;
}

// The mirror of ActivateTeleportBooster(): the other booster is shut down before the state
// changes.
void GameManager::ActivateSwapBooster() {
    if (Move* move = GetComponent<Move>()) move->DeselectSelectedPerson();
    if (TeleportBooster* teleport = GetComponent<TeleportBooster>()) teleport->Deactivate();
    _gameState = GameState::SwapBooster;
}

void GameManager::DeactivateSwapBooster() {
    if (SwapBooster* swap = GetComponent<SwapBooster>()) swap->Deactivate();
    _gameState = GameState::Normal;
}

// Booster walks start the countdown and count as walkers, but spend no move and do not trigger
// OnFirstMove(). A call with 2 needs two SeatCheckComplete events to bring the walker count back.
void GameManager::MoveFromBooster(int movingPersonCount) {
    _firstMoveDone = true;
    _movingPersonCount += movingPersonCount;
}

void GameManager::DisableBoard() {
    if (LevelBoard* board = Board())
        if (engine::Transform* b = board->BoardObject()) b->GetGameObject()->SetActive(false);
}

bool GameManager::IsBigLevel() const {
    LevelBoard* board = Board();
    return board && board->IsBigLevel();
}

void GameManager::PrintBoard() const {
    for (Person* p : People())
        engine::Log::Info("index " + std::to_string(p->Index()) +
                          " initialPos: " + p->PersonData().initialPos.ToString() +
                          " targetPos: " + p->PersonData().targetPos.ToString());
}

// --- Moves and checks

void GameManager::OnMoveStarted() {
    // Two flags are needed: this one stays set for the whole level, so the first move is reported
    // once, while _firstMoveDone is cleared by an accepted offer to hold the countdown again.
    if (!_isFirstMoveTriggered) {
        _isFirstMoveTriggered = true;
        OnFirstMove();
    }
    _firstMoveDone = true;
    // Paired with the decrement in SeatCheckComplete(); the out-of-moves check relies on the two
    // staying in balance.
    ++_movingPersonCount;
    // Also runs in a level without a limit, where the count goes from 0 to -1 and on. The tap and
    // failure checks therefore look at _movesDisplayShown too.
    --_moveCount;
    EventManager::TriggerEvent(EventName::MovesUpdated, _moveCount);
    // Every started walk is a move for the features that count them (the
    // Hyper Strike gun); booster uses are not.
    GameEventHubHelper::TriggerEvent(GameEventType::OnMoveMade, nullptr, std::nullopt);
}

void GameManager::OnWalkEnded(Person& person, SeatState state) {
    // A walk that ends after the level has ended seats nobody that counts.
    if (IsLevelEnded() || state != SeatState::CorrectSeat) return;
    LevelBoard* board = Board();
    // Raised before the seat check below decides the level, so the features
    // count this seating before a win's gather callbacks run; "game_over"
    // tells them it is the one that wins.
    ParameterDictionary parameters = MoveParameters::MoveSuccess(person.GetTransform()->GetPosition(),
                                                                 board && BoardRules::IsSolved(board->State()));
    GameEventHubHelper::TriggerEvent(GameEventType::MoveSuccess, parameters, std::nullopt);
}

void GameManager::SeatCheckComplete() {
    // Comes before the ended test, because a failed level may be resumed and the walker count has
    // to be right then.
    --_movingPersonCount;
    // A walk that ends after the level has ended (a passenger that walked
    // away from its own seat while the last one sat down) decides nothing.
    if (IsLevelEnded()) return;
    LevelBoard* board = Board();
    if (!board) return;
    const BoardState& state = board->State();
    // The win is tested before the failures, so a last move that solves the board wins even with
    // no moves left.
    if (BoardRules::IsSolved(state)) return LevelSuccess();
    // Waits for the last walker. With no moves left and two passengers walking, the first check
    // sees 1 still on the way and decides nothing; the second sees 0 and fails the level.
    if (_movingPersonCount <= 0 && _moveCount <= 0 && _movesDisplayShown) return LevelFailed("out-of-moves");
    // Each passenger that has spent its last walk off its seat fails the
    // level, once per limit: the offer that resumes the level gives it a walk
    // more, so only a limit reached again fails it again.
    if (!BoardRules::PeopleOutOfMoves(state).empty()) LevelFailed("person-out-of-moves");
}

void GameManager::OnPersonTimerOver() {
    // When several passenger timers run out together, only the first one fails the level.
    if (IsLevelEnded()) return;
    LevelFailed("person-timer-over");
}

bool GameManager::AnyPassengerWalking() const {
    for (Person* p : People())
        if (p->IsMoving) return true;
    return false;
}

// --- Timer

void GameManager::StartLevelTimer(bool start) {
    // Two routines at once would advance the same clock twice per frame, so the old one is stopped
    // first.
    StopLevelTimer();
    if (!start) _clock.Restart();
    _levelTimerRunning = true;
    _levelTimerRoutine = StartRoutine(LevelTimerRoutine());
}

void GameManager::StopLevelTimer() {
    // The flag guards the handle: before the first start and after a stop there is no routine to
    // end.
    if (_levelTimerRunning) StopRoutine(_levelTimerRoutine);
    _levelTimerRunning = false;
}

engine::Routine GameManager::LevelTimerRoutine() {
    for (;;) {
        // The clock is told about the first move and about passengers on their way, and answers
        // whether the display changed and whether the time is up.
        const LevelClock::Step step = _clock.Advance(engine::Clock::DeltaTime(), _firstMoveDone, AnyPassengerWalking());
        if (step.timeUpdated) EventManager::TriggerEvent(EventName::TimeUpdated);
        if (step.outOfTime && !IsLevelEnded()) {
            // LevelFailed() calls StopLevelTimer() from within this very routine. The co_return
            // then leaves the loop at once, before the button is touched or another frame awaited.
            LevelFailed("out-of-time");
            co_return;
        }
        UpdateSideSkipButton();
        co_await engine::NextFrame{};
    }
}

void GameManager::UpdateSideSkipButton() {
    if (!_hud.sideSkipButton) return;
    const int index = LevelIndex();
    // All conditions must hold together. With a skip duration of 30, the button appears once 30
    // seconds have elapsed on the level clock, except in levels 1 and 3.
    const bool show = !IsLevelEnded() && _isSideSkipEnabledSegmentationCheck && _levelType == LevelType::Normal &&
                      index != 1 && index != 3 && _clock.Elapsed() >= static_cast<float>(_skipDuration);
    _hud.sideSkipButton->SetActive(show);
}

// The timer routine normally keeps the button up to date, but it is stopped at the end of a level,
// so the ends hide the button themselves.
void GameManager::HideSideSkipButton() {
    if (_hud.sideSkipButton) _hud.sideSkipButton->SetActive(false);
}

// --- Ends

void GameManager::LevelSuccess() {
    // A skip may win a failed level (from the end-game offer); nothing wins twice.
    if (_ended == Ended::Won) return;
    // Set before any event goes out, so a listener that leads back here finds the level already
    // won.
    _ended = Ended::Won;
    // An advertisement result that arrives later finds the flag cleared and is dropped.
    _sideSkipPending = false;
    HideSideSkipButton();
    SceneHandler::SetSceneLoadParameter(SceneLoadParametersKeys::AfterWin, true);
    EventManager::TriggerEvent(EventName::LevelSuccess);
    ParameterDictionary end = GetLevelEndParameters(true, "");
    // The win is completed through this event: the hub calls OnLevelSuccess(), which plays the
    // sounds, stops the timer and opens the screen.
    GameEventHubHelper::TriggerEvent(GameEventType::LevelSuccess, end, GetLevelSuccessAnalyticParameters(),
                                     GetExtraMetricsBackend(), true);
}

// Hard and SuperHard pay the reward set before the scene started, Normal pays the coins of the
// level text, and the other types pay 0. A board that is not loaded also gives 0.
RewardData GameManager::GetReward() const {
    switch (_levelType) {
        case LevelType::Hard:
        case LevelType::SuperHard: return GameStartParameters::levelSuccessReward();
        case LevelType::Normal: {
            LevelBoard* board = Board();
            return {InventoryItemType::Currency1, board && board->IsLoaded() ? board->curLevel().rewardCoins : 0};
        }
        case LevelType::Medium:
        case LevelType::SurvivorMode: break;
    }
    return {InventoryItemType::Currency1, 0};
}

void GameManager::OnLevelSuccess(ParameterDictionary& parameters) {
    // Ignores a hub event without a win behind it as well as a repeated one, so the success screen
    // opens once and star progress is added once.
    if (_ended != Ended::Won || _successHandled) return;
    _successHandled = true;
    AudioManagerOld::PlayAudio(AudioTypeOld::LevelSuccess, false);
    AudioManager::PlayAudio(AudioType::CoinCollect, false);
    PersistenceManagerOld::SetIsInGameplay(false);
    for (Person* p : People()) p->AnimSuccess();
    StopLevelTimer();
    if (LevelBoard* board = Board())
        if (engine::Transform* b = board->BoardObject())
            engine::Tweens::MoveY(b, -100.0f, 4.0f).SetEase(engine::Ease::InCubic).SetDelay(0.5f);
    LeagueLevelSuccessScreen::ShowForWin(
        {GetReward(), _multiplierAmount, GetActiveCollectiblesOnLevelSuccess(parameters), _gameEndType, parameters});
}

void GameManager::LevelFailed(const std::string& endType) {
    if (IsLevelEnded()) {
        // A restart still restarts; any other end of an ended level is ignored.
        if (endType == "restart") LevelEndFlow::Restart();
        return;
    }
    // Set before the events and animations, so anything that tries to fail the level again from
    // there ends at the test above.
    _ended = Ended::Failed;
    // Kept because EndGameOfferUsed() decides from it what to give back: walks, level time or
    // passenger time.
    _failEndType = endType;
    _sideSkipPending = false;
    HideSideSkipButton();
    // Quitting is silent on the event manager only; the hub's LevelFail event below is sent for it
    // as well.
    if (endType != "quit") EventManager::TriggerEvent(EventName::LevelFailed);
    for (Person* p : People()) p->AnimFail();
    engine::Log::Info("Game Over!");
    StopLevelTimer();
    ParameterDictionary end = GetLevelEndParameters(false, endType);
    GameEventHubHelper::TriggerEvent(GameEventType::LevelFail, end, GetLevelEndAnalyticParameters(false), std::nullopt,
                                     true);
    // A restart leaves here, before the board is locked and a failure screen is opened.
    if (endType == "restart") return LevelEndFlow::Restart();
    // An empty list matches no tile and so turns off all tile colliders. EndGameOfferUsed() turns
    // them on again.
    EventManager::TriggerEvent(EventName::EnableSpecificBoardTiles, {});
    if (endType == "quit") return;
    LevelEndFlow::OpenScreenAfterFailure(endType);
}

void GameManager::EndGameOfferUsed(ParameterDictionary& parameters) {
    if (_ended != Ended::Failed) {
        engine::Log::Warning("GameManager: an end-game offer was used while the level was not failed; ignored");
        return;
    }
    int64_t acceptType = 0;
    if (const ParamValue* v = parameters.TryGet(EndGameOfferAcceptParameters::AcceptType)) v->TryGetInteger(acceptType);
    // The reason the offer gave, else the one this level failed for.
    int64_t reason = static_cast<int64_t>(LevelEndFlow::FailReasonOf(_failEndType));
    if (const ParamValue* v = parameters.TryGet(EndGameOfferAcceptParameters::FailReason)) v->TryGetInteger(reason);
    // Splits the use counters in two: Time and Pedestrian count as time offers, all other reasons
    // as move offers.
    const bool forTime = reason == static_cast<int64_t>(LevelFailReason::Time) ||
                         reason == static_cast<int64_t>(LevelFailReason::Pedestrian);
    switch (static_cast<EGOAcceptType>(acceptType)) {
        case EGOAcceptType::AdSkip:
            // The conditional yields the counter itself, not a copy, so the increment lands in the
            // chosen field. An AdWatch offer after a Time failure raises rewardedTimeEGOUseCount.
            ++(forTime ? useCounts.rewardedSkipTimeEGOUseCount : useCounts.rewardedSkipMoveEGOUseCount);
            break;
        case EGOAcceptType::AdWatch:
            ++(forTime ? useCounts.rewardedTimeEGOUseCount : useCounts.rewardedMoveEGOUseCount);
            break;
        case EGOAcceptType::Coin:
            ++(forTime ? useCounts.coinedTimeEGOUseCount : useCounts.coinedMoveEGOUseCount);
            break;
        case EGOAcceptType::None: break;
    }
    // Playing again before anything below can call back into the level. The
    // countdown stands still until the next walk; one that failed the level
    // is spent and cannot fail it again (see LevelClock).
    _ended = Ended::No;
    _firstMoveDone = false;
    // Added to what is left, not put in its place: a level that failed on time with 4 moves left
    // goes on with 4 more than the offer gives.
    _moveCount += kEndGameOfferMoves;
    EventManager::TriggerEvent(EventName::MovesUpdated, _moveCount);
    // Level moves alone cannot free a passenger whose own walks are spent off
    // its seat: the level would go on but could never be won. Each such
    // passenger gets one walk more.
    if (LevelBoard* board = Board(); board && _failEndType == "person-out-of-moves")
        for (const int person : BoardRules::PeopleOutOfMoves(board->State()))
            if (Person* p = board->PersonOf(person)) board->AddWalks(*p, 1);
    // After a time failure the clock that ran out starts again from what
    // the five moves take at the three seconds per move timed levels are
    // built for; like the moves, it stands still until the next walk.
    if (_failEndType == "out-of-time") {
        _clock.GrantTime(static_cast<float>(kEndGameOfferSeconds));
        EventManager::TriggerEvent(EventName::TimeUpdated);
    }
    // All passengers get the extra seconds, not only the one whose timer ran out.
    if (_failEndType == "person-timer-over")
        for (Person* p : People()) p->GrantTime(static_cast<float>(kEndGameOfferSeconds));
    // Comes after the walks and seconds are granted, so the passengers show their new number of
    // moves.
    for (Person* p : People()) {
        p->CheckSeat(true);
        p->ShowMovesLeft();
    }
    // False restarts the clock instead of treating it as freshly set by LoadLevel().
    StartLevelTimer(false);
    // Takes back the lock that LevelFailed() put on the tiles; without it the resumed board would
    // not react to taps on them.
    EnableAllBoardTiles();
    // The passengers' paused countdowns go on from their next seat check.
    EventManager::TriggerEvent(EventName::LevelResumeAfterFailed);
    if (_hud.boosterPanel) _hud.boosterPanel->SetActive(true);
}

void GameManager::OnSkipClickedInHUD() {
    // Only a level under way can be skipped, and only once.
    if (IsLevelEnded() || _sideSkipPending) return;
    AudioManager::PlayAudio(AudioType::Button, false);
    // Without an advertisement service there is nothing to watch: the player
    // is told so, and the level goes on.
    if (!AdManagerAdapter::HasAdService(ShowAdRequestType::Rewarded))
        return OverlayWarningHelper::ShowTextWarning("Ad not loaded yet");
    // Set before the request, so a result delivered at once already finds it, and a second click
    // in the meantime is ignored.
    _sideSkipPending = true;
    AdManagerAdapter::ShowRewardedAd({"side_skip", ""},
                                     engine::WeakCall(this, [](GameManager& self, AdShowResult result) {
                                         // Both ends of a level clear this flag, so a result that
                                         // comes after the level ended another way changes
                                         // nothing, even if an offer has resumed the level since.
                                         if (!self._sideSkipPending) return;
                                         self._sideSkipPending = false;
                                         if (result != AdShowResult::Failed && !self.IsLevelEnded())
                                             self.LevelSuccess();
                                     }));
}

// --- Board cells

void GameManager::EnableSpecificBoardTiles(const std::vector<Level::GridPos>& cells) {
    engine::Log::Info(fmt::format("[tutorial] EnableSpecificBoardTiles: {}", engine::Clock::FrameCount()));
    LevelBoard* board = Board();
    if (!board) return;
    for (Tile* tile : board->Tiles()) {
        // A tile stays on only if its position is in the list: with one cell given, that tile
        // reacts and the rest are switched off. Tiles without a collider are passed over.
        bool on = false;
        for (const Level::GridPos& c : cells) on = on || c == tile->gridPos;
        if (auto* collider = tile->GetComponentInChildren<engine::BoxCollider>(true)) collider->SetEnabled(on);
    }
}

// Ignores any earlier selection of cells, so a tutorial's restriction ends here too.
void GameManager::EnableAllBoardTiles() {
    engine::Log::Info(fmt::format("[tutorial] EnableAllBoardTiles: {}", engine::Clock::FrameCount()));
    LevelBoard* board = Board();
    if (!board) return;
    for (Tile* tile : board->Tiles())
        if (auto* collider = tile->GetComponentInChildren<engine::BoxCollider>(true)) collider->SetEnabled(true);
}

// --- Level parameters

int GameManager::GetCorrectSeatCount() const {
    LevelBoard* board = Board();
    if (!board) return 0;
    int n = 0;
    // Counted afresh from the board state on each call, so there is no separate total to keep in
    // step.
    for (const BoardState::Passenger& p : board->State().people) n += p.seatState == SeatState::CorrectSeat ? 1 : 0;
    return n;
}

LevelEventParameters::Facts GameManager::Facts() const {
    LevelEventParameters::Facts f;
    // Without a board, the fields filled here keep the defaults of Facts.
    if (LevelBoard* board = Board()) {
        f.seatCount = board->seatCount();
        f.movesUsed = board->MovesUsed();
        f.moveSequence = board->MoveSequence();
        if (board->IsLoaded()) {
            // The limit as written in the level text, beside the live count below. A level of 20
            // moves with no override or extra moves reports 20 here and 19 there after one walk.
            f.fileMoveCount = board->curLevel().moveCount;
            f.fileLevelTime = board->curLevel().levelTime;
        }
    }
    f.moveCount = _moveCount;
    f.levelRemainingTime = _clock.Remaining();
    f.correctSeatCount = GetCorrectSeatCount();
    f.counts = useCounts;
    f.failStageEgoAccepted = failStageEgoAccepted;
    f.multiplierAmount = _multiplierAmount;
    f.x2Active = MultiplierManager::IsX2Active();
    f.userSegment = PlayerSegmentName(SegmentationHelper::IAPSegment());
    return f;
}

ParameterDictionary GameManager::GetDefaultParameters() {
    ParameterDictionary p;
    p.Set("level_index", LevelHelper::GetLevelIndex());
    p.Set("main_level_index", LevelHelper::GetLevelIndex());
    // Takes the time from the level clock, where the base counts from the scene load.
    p.Set(GameParameters::LevelTime, FormatInvariant(_clock.Elapsed()));
    // The suffix makes a Hard level read "Hard_Level".
    p.Set(GameParameters::LevelType, LevelTypeName(LevelHelper::GetLevelType(LevelIndex())) + "_Level");
    return p;
}

ParameterDictionary GameManager::GetLevelStartParameters() {
    return LevelEventParameters::Start(Facts(), GetDefaultParameters());
}

std::vector<std::string> GameManager::GetLevelStartAnalyticParameters() {
    return LevelEventParameters::StartKeys(GetDefaultAnalyticParameters());
}

// Facts() is gathered anew at each call, so a level that fails, is resumed and fails again reports
// the figures of each end.
ParameterDictionary GameManager::GetLevelEndParameters(bool isSuccess, const std::string& endType) {
    return LevelEventParameters::End(Facts(), endType,
                                     isSuccess ? GetLevelSuccessParameters() : GetLevelFailParameters());
}

std::vector<std::string> GameManager::GetLevelEndAnalyticParameters(bool isSuccess) {
    return LevelEventParameters::EndKeys(isSuccess, GetDefaultAnalyticParameters());
}

}  // namespace quorlin
