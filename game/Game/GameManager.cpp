#include "game/Game/GameManager.h"

#include <cmath>

#include <fmt/format.h>

#include "engine/BoxCollider.h"
#include "engine/Clock.h"
#include "engine/EventSystem.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Renderer.h"
#include "engine/Resources.h"
#include "engine/Statics.h"
#include "engine/Templates.h"
#include "engine/Transform.h"
#include "engine/Tween.h"
#include "engine/TweenShortcuts.h"
#include "game/Game/AudioManagerOld.h"
#include "game/Game/BoardRules.h"
#include "game/Game/EventName.h"
#include "game/Game/GameControllerData.h"
#include "game/Game/GameHudBG.h"
#include "game/Game/GameplayMaterialHelper.h"
#include "game/Game/LevelBoard.h"
#include "game/Game/LevelCategory.h"
#include "game/Game/LevelEventTexts.h"
#include "game/Game/Move.h"
#include "game/Game/Person.h"
#include "game/Game/Tile.h"
#include "game/Game/TrainPartAccessor.h"
#include "game/League/LevelSuccess/LeagueLevelSuccessScreenParameters.h"
#include "game/League/TournamentScreenHelper.h"
#include "game/Modules/Analytics/AnalyticsManager.h"
#include "game/Modules/Analytics/SegmentationHelper.h"
#include "game/Modules/Audio/AudioManager.h"
#include "game/Modules/Feature/Multiplier/MultiplierManager.h"
#include "game/Modules/Monetization/EndGameOffer/EGOAcceptType.h"
#include "game/Modules/Monetization/EndGameOffer/LevelFailedScreenParameters.h"
#include "game/Modules/Monetization/InAppAdvertisementAdapter/AdManagerAdapter.h"
#include "game/Modules/UI/ScreenManager.h"
#include "game/Modules/UI/ScreenType.h"
#include "game/Modules/Utility/Config/ConfigKey.h"
#include "game/Modules/Utility/Config/ConfigSystem.h"
#include "game/Modules/Utility/GameEventHub/GameEventHubHelper.h"
#include "game/Modules/Utility/Inventory/InventoryHelper.h"
#include "game/Modules/Utility/Level/LevelAddressableHelper.h"
#include "game/Modules/Utility/Level/LevelHelper.h"
#include "game/Modules/Utility/Persistence/PersistenceManager.h"
#include "game/Modules/Utility/Persistence/PersistenceManagerOld.h"
#include "game/Modules/Utility/SceneHandler/SceneHandler.h"
#include "game/Modules/Utility/SceneHandler/SceneLoadParametersKeys.h"
#include "game/Modules/Utils/NumberFormat.h"
#include "sdk/Attribution/AttributionSdk.h"

namespace quorlin {
namespace {

constexpr const char* kBusSource = "GameManager";

struct State {
    engine::Tracked<GameManager> instance;
    LevelType startLevelType = LevelType::Normal;
    RewardData levelSuccessReward{InventoryItemType::Currency1, 0};
};

State& S() { return engine::StaticState<State>::Get(); }

const PersistedItem<std::string> kLevelName{"LevelName", ""};

// --- Services of features that this build does not have yet. Each answers as
// its feature does while it is inactive; its own module replaces the line.

// The timed x2 multiplier is the inventory's X2Multiplier.
bool IsX2Active() { return InventoryHelper::GetInventoryItem(InventoryItemType::X2Multiplier) >= 1; }
// A challenge level pays double while the x2 item is held; no win-streak factor is open.
float GetTotalMultiplierForChallenge() { return IsX2Active() ? 2.0f : 1.0f; }
std::string PlayerPurchaseSegmentName() { return PlayerSegmentName(SegmentationHelper::IAPSegment()); }

LevelFailReason FailReasonOf(const std::string& endType) {
    if (endType == "out-of-time") return LevelFailReason::Time;
    if (endType == "person-timer-over") return LevelFailReason::Pedestrian;
    return LevelFailReason::Move;
}

}  // namespace

LevelType GameManager::GameStartParameters::GetLevelType() { return S().startLevelType; }
void GameManager::GameStartParameters::SetLevelType(LevelType type) { S().startLevelType = type; }
RewardData& GameManager::GameStartParameters::levelSuccessReward() { return S().levelSuccessReward; }

GameManager* GameManager::instance() { return S().instance.Get(); }

void GameManager::SetBoosterInput(GameState state, std::function<void()> onClick) {
    if (state == GameState::SwapBooster) _swapBoosterInput = std::move(onClick);
    if (state == GameState::TeleportBooster) _teleportBoosterInput = std::move(onClick);
}

LevelBoard* GameManager::Board() const { return GetComponent<LevelBoard>(); }

std::vector<Person*> GameManager::People() const {
    LevelBoard* board = Board();
    return board ? board->People() : std::vector<Person*>{};
}

void GameManager::Awake() {
    GameControllerBase::Awake();
    if (!IsRegistered()) return;
    S().instance = this;
}

void GameManager::Start() {
    if (!IsRegistered()) return;
    _levelType = GameStartParameters::GetLevelType();
    if (!LoadLevel()) return;
    BindListeners();
    _multiplierAmount =
        _levelType == LevelType::Normal ? MultiplierManager::GetTotalMultiplier() : GetTotalMultiplierForChallenge();
    ParameterDictionary start = GetLevelStartParameters();
    GameEventHubHelper::TriggerEvent(GameEventType::LevelStart, start, GetLevelStartAnalyticParameters(), std::nullopt,
                                     true);
    PersistenceManagerOld::SetIsInGameplay(true);
    EventManager::TriggerEvent(EventName::GameStarted);
    _isSideSkipEnabledSegmentationCheck =
        LevelHelper::GetLevelAttemptNumber() >= ConfigSystem::GetInt(ConfigKey::SideSkipStartAttempt);
    RegisterHubCallbacks();
    _started = true;
}

bool GameManager::LoadLevel() {
    LevelBoard* board = Board();
    if (!board) {
        engine::Log::Error("GameManager: no LevelBoard beside the controller; the level cannot start");
        return false;
    }
    const int levelIndex = LevelHelper::GetLevelIndex();
    if (!board->ReadLevel(LevelAddressableHelper::LevelDataString())) return false;
    const Level& level = board->curLevel();
    PersistenceManager::Set(kLevelName, fmt::format("Level {0}", levelIndex));
    _skipDuration = level.skipDuration == -1 ? kDefaultSkipDuration : level.skipDuration;
    _levelRemainingTime = level.levelTime >= 1 ? static_cast<float>(level.levelTime) : -1.0f;
    StartLevelTimer(true);

    _levelMoveLimit = level.moveCount;
    _moveCount = level.moveCount;
    int moveLimitOverride = -1;
    if (LevelHelper::TryGetMoveLimitOverride(levelIndex, "", moveLimitOverride, LevelCategory::Main))
        _moveCount = moveLimitOverride;

    const bool timed = level.levelTime >= 1;
    _movesDisplayShown = _moveCount != 0;
    if (_hud.timeDisplay) _hud.timeDisplay->SetActive(timed);
    if (_hud.movesDisplay) _hud.movesDisplay->SetActive(_movesDisplayShown);
    const bool large = timed || _moveCount != 0;
    if (GameHudBG* shown = large ? _hud.largeTopBackground.Get() : _hud.smallTopBackground.Get())
        shown->Activate(level.levelType);
    if (GameHudBG* hidden = large ? _hud.smallTopBackground.Get() : _hud.largeTopBackground.Get()) hidden->Disable();

    EventManager::TriggerEvent(EventName::MovesUpdated, _moveCount);
    EventManager::TriggerEvent(EventName::TimeUpdated);
    board->SetCarriagePieceHook(engine::WeakCall(this, &GameManager::InstantiateBg));
    board->BuildBoard();
    return true;
}

void GameManager::BindListeners() {
    EventManager::BindListeners(kBusSource,
                                {{EventName::SeatCheckComplete, this, &GameManager::SeatCheckComplete},
                                 {EventName::EnableAllBoardTiles, this, &GameManager::EnableAllBoardTiles},
                                 {EventName::PersonTimerOver, this, &GameManager::OnPersonTimerOver},
                                 {EventName::MoveStarted, this, &GameManager::OnMoveStarted}},
                                {{EventName::EnableSpecificBoardTiles, this, &GameManager::EnableSpecificBoardTiles}});
}

void GameManager::RegisterHubCallbacks() {
    auto bind = [this](void (GameManager::*op)()) {
        return engine::WeakCall(this, [op](GameManager& self, ParameterDictionary&) { (self.*op)(); });
    };
    auto bindParams = [this](void (GameManager::*op)(ParameterDictionary&)) { return engine::WeakCall(this, op); };
    _hubRegistrations.push_back(
        GameEventHubHelper::Register(GameEventType::LevelRetry, nullptr, bind(&GameManager::OnLevelRetry)));
    _hubRegistrations.push_back(GameEventHubHelper::Register(GameEventType::EndGameOfferUsed, nullptr,
                                                             bindParams(&GameManager::EndGameOfferUsed)));
    _hubRegistrations.push_back(
        GameEventHubHelper::Register(GameEventType::LevelSkip, nullptr, bind(&GameManager::OnLevelSkip)));
    _hubRegistrations.push_back(GameEventHubHelper::Register(GameEventType::LevelSuccessFlowComplete, nullptr,
                                                             bind(&GameManager::LevelSuccessFlowComplete)));
    _hubRegistrations.push_back(
        GameEventHubHelper::Register(GameEventType::LevelSuccess, nullptr, bindParams(&GameManager::OnLevelSuccess)));
    _hubRegistrations.push_back(
        GameEventHubHelper::Register(GameEventType::ReturnHome, nullptr, bind(&GameManager::OnReturnHome)));
    _hubRegistrations.push_back(
        GameEventHubHelper::Register(GameEventType::Quit, nullptr, bindParams(&GameManager::OnQuit)));
}

void GameManager::OnDestroy() {
    if (IsRegistered()) {
        EventManager::UnbindListeners(kBusSource);
        engine::Tweens::KillAll();
        _hubRegistrations.clear();
        if (S().instance.Get() == this) S().instance = {};
    }
    GameControllerBase::OnDestroy();
}

void GameManager::InstantiateBg(const std::string& side, int length, LevelType levelType) {
    LevelBoard* board = Board();
    engine::Transform* boardObject = board ? board->BoardObject() : nullptr;
    if (!boardObject) return;
    const std::string path = "Gameplay/Bg/" + side + "_" + std::to_string(length);
    if (!engine::Resources::Exists(path)) {
        engine::Log::Error("GameManager: no carriage piece " + path + " in the built-in content");
        return;
    }
    engine::GameObject* piece = engine::Templates::Instantiate(path, boardObject);
    if (auto* accessor = piece->GetComponent<TrainPartAccessor>())
        for (engine::Renderer* r : accessor->TrainRenderers())
            r->SetSharedMaterial(GameplayMaterialHelper::Get(levelType).TrainMat);
    const float c = static_cast<float>(board->ColMax()) / 2.0f;
    const float r = static_cast<float>(board->RowMax()) / 2.0f;
    engine::Vector3 at{0, 0, 0};
    if (side == "Left") at = {-c, 0, 0};
    if (side == "Right") at = {c, 0, 0};
    if (side == "Front") at = {0, -r, 0};
    if (side == "Back") at = {0, r, 0};
    piece->GetTransform()->SetLocalPosition(at);
    const char* rail = side == "Front" ? "Rails" : (side == "Left" || side == "Right") ? "rail" : nullptr;
    if (engine::Transform* rails = rail ? piece->GetTransform()->Find(rail) : nullptr)
        rails->SetParent(GetTransform(), true);
}

// --- Input

bool GameManager::UsableMoveLeft() const { return !_movesDisplayShown || _moveCount > 0; }

bool GameManager::IsPointerOverInterface() const {
    // The tutorial's full-screen blocker lets taps through to the board.
    for (const engine::RaycastResult& hit : engine::EventSystem::RaycastAll(engine::Input::PointerPosition()))
        if (hit.gameObject && !hit.gameObject->CompareTag("TutorialBlocker")) return true;
    return false;
}

void GameManager::Update() {
    if (!_started) return;
    if (!engine::Input::GetPointerDown() || !UsableMoveLeft() || _blockInputForBooster || IsPointerOverInterface())
        return;
    switch (_gameState) {
        case GameState::SwapBooster:
            if (_swapBoosterInput) _swapBoosterInput();
            return;
        case GameState::TeleportBooster:
            if (_teleportBoosterInput) _teleportBoosterInput();
            return;
        case GameState::Normal:
            if (Move* move = GetComponent<Move>()) move->OnClick();
            return;
    }
    engine::Log::Error("GameManager: a tap in an unknown input state");
}

void GameManager::ActivateTeleportBooster() {
    if (Move* move = GetComponent<Move>()) move->DeselectSelectedPerson();
    _gameState = GameState::TeleportBooster;
}

void GameManager::DeactivateTeleportBooster() { _gameState = GameState::Normal; }

void GameManager::ActivateSwapBooster() {
    if (Move* move = GetComponent<Move>()) move->DeselectSelectedPerson();
    _gameState = GameState::SwapBooster;
}

void GameManager::DeactivateSwapBooster() { _gameState = GameState::Normal; }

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
    if (!_isFirstMoveTriggered) {
        _isFirstMoveTriggered = true;
        OnFirstMove();
    }
    _firstMoveDone = true;
    ++_movingPersonCount;
    --_moveCount;
    EventManager::TriggerEvent(EventName::MovesUpdated, _moveCount);
}

void GameManager::SeatCheckComplete() {
    --_movingPersonCount;
    // A walk that ends after the level has ended (a passenger that walked
    // away from its own seat while the last one sat down) decides nothing.
    if (IsLevelEnded()) return;
    LevelBoard* board = Board();
    if (!board) return;
    const BoardState& state = board->State();
    if (BoardRules::IsSolved(state)) return LevelSuccess();
    if (_movingPersonCount <= 0 && _moveCount <= 0 && _movesDisplayShown) return LevelFailed("out-of-moves");
    // Once per passenger: after the offer has resumed the level, a passenger
    // that is stuck already does not fail it again at every walk end, while
    // another one that spends its last walk does.
    for (const int person : BoardRules::PeopleOutOfMoves(state))
        if (_personOutOfMovesReported.insert(person).second) return LevelFailed("person-out-of-moves");
}

void GameManager::OnPersonTimerOver() {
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
    StopLevelTimer();
    _levelTimerRunning = true;
    _levelTimerRoutine = StartRoutine(LevelTimerRoutine(start));
}

void GameManager::StopLevelTimer() {
    if (_levelTimerRunning) StopRoutine(_levelTimerRoutine);
    _levelTimerRunning = false;
}

engine::Routine GameManager::LevelTimerRoutine(bool start) {
    if (start) _levelTime = 0;
    _lastShownSecond = 0;
    LevelBoard* board = Board();
    for (;;) {
        const float dt = engine::Clock::DeltaTime();
        _levelTime += dt;
        if (board && board->IsLoaded() && board->curLevel().levelTime >= 1) {
            if (_firstMoveDone) _levelRemainingTime -= dt;
            const int s = static_cast<int>(std::floor(_levelRemainingTime));
            if (s != _lastShownSecond) {
                _lastShownSecond = s;
                if (s >= 0) {
                    EventManager::TriggerEvent(EventName::TimeUpdated);
                } else if (!AnyPassengerWalking() && !IsLevelEnded()) {
                    LevelFailed("out-of-time");
                    co_return;
                }
            }
        }
        UpdateSideSkipButton();
        co_await engine::NextFrame{};
    }
}

void GameManager::UpdateSideSkipButton() {
    if (!_hud.sideSkipButton) return;
    const int index = LevelIndex();
    const bool show = !IsLevelEnded() && _isSideSkipEnabledSegmentationCheck && _levelType == LevelType::Normal &&
                      index != 1 && index != 3 && _levelTime >= static_cast<float>(_skipDuration);
    _hud.sideSkipButton->SetActive(show);
}

void GameManager::HideSideSkipButton() {
    if (_hud.sideSkipButton) _hud.sideSkipButton->SetActive(false);
}

// --- Ends

void GameManager::LevelSuccess() {
    // A skip may win a failed level (from the end-game offer); nothing wins twice.
    if (_ended == Ended::Won) return;
    _ended = Ended::Won;
    _sideSkipPending = false;
    HideSideSkipButton();
    SceneHandler::SetSceneLoadParameter(SceneLoadParametersKeys::AfterWin, true);
    EventManager::TriggerEvent(EventName::LevelSuccess);
    ParameterDictionary end = GetLevelEndParameters(true, "");
    GameEventHubHelper::TriggerEvent(GameEventType::LevelSuccess, end, GetLevelSuccessAnalyticParameters(),
                                     GetExtraMetricsBackend(), true);
}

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
    // The screen shows and releases exactly what reached the inventory.
    const RewardData reward = GetReward();
    InventoryHelper::AddInventoryItem(reward, "level", "", reward.Type == InventoryItemType::Currency1);
    auto screen = std::make_shared<LeagueLevelSuccessScreenParameters>();
    screen->_multiplierAmount = _multiplierAmount;
    screen->_rewardData = reward;
    screen->_gainedCollectibles = GetActiveCollectiblesOnLevelSuccess(parameters);
    screen->GameEndType = _gameEndType;
    ScreenManager::ShowScreen(TournamentScreenHelper::GetCompleteScreenForTournament(), screen);
}

void GameManager::LevelFailed(const std::string& endType) {
    if (IsLevelEnded()) {
        // A restart still restarts; any other end of an ended level is ignored.
        if (endType == "restart") SceneHandler::LoadScene(SceneType::Game, "", true);
        return;
    }
    _ended = Ended::Failed;
    _failEndType = endType;
    _sideSkipPending = false;
    HideSideSkipButton();
    if (endType != "quit") EventManager::TriggerEvent(EventName::LevelFailed);
    for (Person* p : People()) p->AnimFail();
    engine::Log::Info("Game Over!");
    StopLevelTimer();
    ParameterDictionary end = GetLevelEndParameters(false, endType);
    GameEventHubHelper::TriggerEvent(GameEventType::LevelFail, end, GetLevelEndAnalyticParameters(false), std::nullopt,
                                     true);
    if (endType == "restart") return SceneHandler::LoadScene(SceneType::Game, "", true);
    EventManager::TriggerEvent(EventName::EnableSpecificBoardTiles, {});
    if (endType == "quit") return;
    OpenEndGameOffer(endType);
}

void GameManager::OpenEndGameOffer(const std::string& endType) {
    // Time failures open the same offer as move failures, with their own
    // reason, so the board is never left frozen without a way on.
    auto parameters = std::make_shared<LevelFailedScreenParameters>();
    parameters->attemptCount = LevelHelper::GetLevelAttemptNumber();
    parameters->failReason = FailReasonOf(endType);
    parameters->rewardedRewardAmount = EGO_REWARDED_REWARD_AMOUNT;
    parameters->coinRewardAmount = EGO_COIN_REWARD_AMOUNT;
    parameters->coinPrize = EGO_COIN_PRIZE;
    if (GameControllerData::GetActiveGameType() == GameType::SurvivorMode) parameters->customVisuals = "SurvivorMode";
    if (ScreenManager::ShowScreen(ScreenType::EndGameOfferScreen, parameters)) return;
    // Without the offer the player still chooses between retry and skip.
    if (!ScreenManager::ShowScreen(ScreenType::DefaultFailScreen))
        engine::Log::Error(
            "GameManager: neither the end-game offer nor the fail screen could open; leave through the in-level menu");
}

void GameManager::EndGameOfferUsed(ParameterDictionary& parameters) {
    if (_ended != Ended::Failed) {
        engine::Log::Warning("GameManager: an end-game offer was used while the level was not failed; ignored");
        return;
    }
    int64_t acceptType = 0;
    if (const ParamValue* v = parameters.TryGet(EndGameOfferAcceptParameters::AcceptType)) v->TryGetInteger(acceptType);
    switch (static_cast<EGOAcceptType>(acceptType)) {
        case EGOAcceptType::AdSkip: ++rewardedSkipMoveEGOUseCount; break;
        case EGOAcceptType::AdWatch: ++rewardedMoveEGOUseCount; break;
        case EGOAcceptType::Coin: ++coinedMoveEGOUseCount; break;
        case EGOAcceptType::None: break;
    }
    _ended = Ended::No;
    _moveCount += 5;
    EventManager::TriggerEvent(EventName::MovesUpdated, _moveCount);
    for (Person* p : People()) p->CheckSeat(true);
    StartLevelTimer(false);
    _firstMoveDone = false;
    EnableAllBoardTiles();
    EventManager::TriggerEvent(EventName::LevelResumeAfterFailed);
    if (_hud.boosterPanel) _hud.boosterPanel->SetActive(true);
}

// --- Flow after the end

void GameManager::LevelSuccessFlowComplete() {
    AdManagerAdapter::ShowInterstitialAd({"success", ""}, [](AdShowResult) {
        const int index = LevelHelper::GetLevelIndex();
        if (index >= ConfigSystem::GetInt(ConfigKey::SagaStartLevel)) {
            SceneHandler::LoadScene(SceneType::Menu, "Level success after", true);
        } else {
            SceneHandler::SetSceneLoadParameter(SceneLoadParametersKeys::LevelIndex, index);
            SceneHandler::LoadScene(SceneType::Game, "Level success pre", true);
        }
    });
}

void GameManager::OnLevelRetry() {
    AdManagerAdapter::ShowInterstitialAd(
        {"fail_retry", ""}, [](AdShowResult) { SceneHandler::LoadScene(SceneType::Game, "Level Retry Inter", true); });
}

void GameManager::OnReturnHome() { SceneHandler::LoadScene(SceneType::Menu, "OnReturnHome", true); }

void GameManager::OnQuit(ParameterDictionary& parameters) {
    if (const ParamValue* v = parameters.TryGet("win_streak_event_failed"))
        if (const bool* failed = v->TryGet<bool>(); failed && *failed) return;
    AdManagerAdapter::ShowInterstitialAd(
        {"home", ""}, [](AdShowResult) { SceneHandler::LoadScene(SceneType::Menu, "GameQuit", true); });
}

void GameManager::OnLevelSkip() { LevelSuccess(); }

void GameManager::OnSkipClickedInHUD() {
    // Only a level under way can be skipped, and only once.
    if (IsLevelEnded() || _sideSkipPending) return;
    _sideSkipPending = true;
    AudioManager::PlayAudio(AudioType::Button, false);
    AdManagerAdapter::ShowRewardedAd({"side_skip", ""},
                                     engine::WeakCall(this, [](GameManager& self, AdShowResult result) {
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
        bool on = false;
        for (const Level::GridPos& c : cells) on = on || c == tile->gridPos;
        if (auto* collider = tile->GetComponentInChildren<engine::BoxCollider>(true)) collider->SetEnabled(on);
    }
}

void GameManager::EnableAllBoardTiles() {
    engine::Log::Info(fmt::format("[tutorial] EnableAllBoardTiles: {}", engine::Clock::FrameCount()));
    LevelBoard* board = Board();
    if (!board) return;
    for (Tile* tile : board->Tiles())
        if (auto* collider = tile->GetComponentInChildren<engine::BoxCollider>(true)) collider->SetEnabled(true);
}

// --- Level parameters

std::string GameManager::GetMoveSeqBase64(int start, int end) const {
    LevelBoard* board = Board();
    return board ? LevelEventTexts::MoveSequenceBase64(board->MoveSequence(), start, end) : "";
}

std::string GameManager::GetFailStageEgoAcceptedString() const {
    return LevelEventTexts::EgoStageText(failStageEgoAccepted);
}

int GameManager::GetMoveCount(MoveType moveType) const {
    LevelBoard* board = Board();
    return board ? LevelEventTexts::CountOf(board->MoveSequence(), moveType) : 0;
}

int GameManager::GetCorrectSeatCount() const {
    LevelBoard* board = Board();
    if (!board) return 0;
    int n = 0;
    for (const BoardState::Passenger& p : board->State().people) n += p.seatState == SeatState::CorrectSeat ? 1 : 0;
    return n;
}

namespace {

LevelEventTexts::ExtraMetrics ExtraMetricsOf(const GameManager& gm, int moves, int levelTime, bool x2Active) {
    LevelEventTexts::ExtraMetrics m;
    m.moves = moves;
    m.levelTime = levelTime;
    m.rewardedMoveEGOUseCount = gm.rewardedMoveEGOUseCount;
    m.rewardedTimeEGOUseCount = gm.rewardedTimeEGOUseCount;
    m.swapBoosterUseCount = gm.swapBoosterUseCount;
    m.teleportBoosterUseCount = gm.teleportBoosterUseCount;
    m.coinedMoveEGOUseCount = gm.coinedMoveEGOUseCount;
    m.coinedTimeEGOUseCount = gm.coinedTimeEGOUseCount;
    m.rewardedSkipMoveEGOUseCount = gm.rewardedSkipMoveEGOUseCount;
    m.rewardedSkipTimeEGOUseCount = gm.rewardedSkipTimeEGOUseCount;
    m.swapBoosterTimedUseCount = gm.swapBoosterTimedUseCount;
    m.teleportBoosterTimedUseCount = gm.teleportBoosterTimedUseCount;
    m.multiplierAmount = gm.MultiplierAmount();
    m.x2Active = x2Active;
    m.quitTryCount = gm.quitTryCount;
    return m;
}

}  // namespace

ParameterDictionary GameManager::GetDefaultParameters() {
    ParameterDictionary p;
    p.Set("level_index", LevelHelper::GetLevelIndex());
    p.Set("main_level_index", LevelHelper::GetLevelIndex());
    p.Set(GameParameters::LevelTime, FormatInvariant(_levelTime));
    p.Set(GameParameters::LevelType, LevelTypeName(LevelHelper::GetLevelType(LevelIndex())) + "_Level");
    return p;
}

ParameterDictionary GameManager::GetLevelStartParameters() {
    LevelBoard* board = Board();
    const int levelTime = board && board->IsLoaded() ? board->curLevel().levelTime : 0;
    ParameterDictionary p;
    p.Set(GameParameters::TotalNumberOfSeatsInLevel, board ? board->seatCount() : 0);
    p.Set(GameParameters::ExtraMetrics,
          LevelEventTexts::ExtraMetricsText(ExtraMetricsOf(*this, _moveCount, levelTime, IsX2Active())));
    p.Set(GameParameters::UserSegment, PlayerPurchaseSegmentName());
    p.Set(GameParameters::AppsFlyerID, sdk::AttributionSdk::GetAppsFlyerId());
    for (const auto& [key, value] : GetDefaultParameters()) p.Set(key, value);
    return p;
}

std::vector<std::string> GameManager::GetLevelStartAnalyticParameters() {
    std::vector<std::string> keys = GetDefaultAnalyticParameters();
    keys.insert(keys.end(), {GameParameters::TotalNumberOfSeatsInLevel, GameParameters::UserSegment,
                             GameParameters::ExtraMetrics, GameParameters::AppsFlyerID});
    return keys;
}

ParameterDictionary GameManager::GetLevelEndParameters(bool isSuccess, const std::string& endType) {
    LevelBoard* board = Board();
    const bool loaded = board && board->IsLoaded();
    ParameterDictionary p;
    p.Set(GameParameters::TotalNumberOfSeatsInLevel, board ? board->seatCount() : 0);
    p.Set(GameParameters::EgoStage, GetFailStageEgoAcceptedString());
    p.Set(GameParameters::UserSegment, PlayerPurchaseSegmentName());
    p.Set(GameParameters::Move1To10Sequence, GetMoveSeqBase64(1, 10));
    p.Set(GameParameters::Move11To20Sequence, GetMoveSeqBase64(11, 20));
    p.Set(GameParameters::Move21To30Sequence, GetMoveSeqBase64(21, 30));
    p.Set(GameParameters::Move31To40Sequence, GetMoveSeqBase64(31, 40));
    p.Set(GameParameters::Move41To50Sequence, GetMoveSeqBase64(41, 50));
    p.Set(GameParameters::FailType, endType);
    p.Set("multiplier_amount", _multiplierAmount);
    for (const auto& [key, value] : isSuccess ? GetLevelSuccessParameters() : GetLevelFailParameters())
        p.Set(key, value);
    LevelEventTexts::EndMetrics end;
    end.movesUsed = board ? board->MovesUsed() : 0;
    end.correctSeatCount = GetCorrectSeatCount();
    end.correctSeatMoves = GetMoveCount(MoveType::Correct_Seat);
    end.wrongSeatMoves = GetMoveCount(MoveType::Wrong_Seat);
    end.emptyMoves = GetMoveCount(MoveType::Empty_Move);
    end.infeasibleMoves = GetMoveCount(MoveType::Infeasible_Move);
    end.moveCount = _moveCount;
    end.levelRemainingTime = _levelRemainingTime;
    p.Set(GameParameters::MetricsAtLevelEnd, LevelEventTexts::EndMetricsText(end));
    p.Set(GameParameters::ExtraMetrics,
          LevelEventTexts::ExtraMetricsText(ExtraMetricsOf(*this, loaded ? board->curLevel().moveCount : 0,
                                                           loaded ? board->curLevel().levelTime : 0, IsX2Active())));
    return p;
}

std::vector<std::string> GameManager::GetLevelEndAnalyticParameters(bool isSuccess) {
    std::vector<std::string> keys = GetDefaultAnalyticParameters();
    keys.insert(keys.end(), {GameParameters::TotalNumberOfSeatsInLevel});
    if (isSuccess) keys.emplace_back(GameParameters::SuccessType);
    keys.insert(keys.end(),
                {GameParameters::FailType, GameParameters::EgoStage, GameParameters::UserSegment,
                 GameParameters::Move1To10Sequence, GameParameters::Move11To20Sequence,
                 GameParameters::Move21To30Sequence, GameParameters::Move31To40Sequence,
                 GameParameters::Move41To50Sequence, GameParameters::ExtraMetrics, GameParameters::MetricsAtLevelEnd});
    return keys;
}

}  // namespace quorlin
