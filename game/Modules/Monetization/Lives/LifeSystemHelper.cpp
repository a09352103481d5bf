#include "game/Modules/Monetization/Lives/LifeSystemHelper.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/KillPoint.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "engine/Statics.h"
#include "game/Modules/Monetization/EndGameOffer/FailWarningHelper.h"
#include "game/Modules/Monetization/Lives/LifeScreen.h"
#include "game/Modules/UI/ScreenManager.h"
#include "game/Modules/UI/ScreenType.h"
#include "game/Modules/Utility/Config/ConfigSystem.h"
#include "game/Modules/Utility/EnterGameplay/EnterGameplayHelper.h"
#include "game/Modules/Utility/GameEventHub/GameEventHubHelper.h"
#include "game/Modules/Utility/Initializer/InitializableItem.h"
#include "game/Modules/Utility/Initializer/Initializer.h"
#include "game/Modules/Utility/Inventory/InventoryHelper.h"
#include "game/Modules/Utility/Level/LevelHelper.h"
#include "game/Modules/Utility/Persistence/PersistenceManager.h"
#include "game/Modules/Utility/SceneHandler/SceneHandler.h"
#include "game/Modules/Utility/Timer/TimerHelper.h"
#include "game/Modules/Utils/DateTimeUtils.h"

namespace quorlin {
namespace {
using Record = LifeSystemHelper::BorrowRecord;
using Keys = LifeSystemHelper::PersistedTypes;

struct State {
    // Not stored on its own: the stored record stands for it across a restart.
    int borrowedLife = 0;
    engine::Event<> onLifeGain;
    std::vector<GameEventRegistration> hub;
    TimerHelper::Subscription tick;
};
State& S() { return engine::StaticState<State>::Get(); }

int64_t Now() { return DateTimeUtils::GetSecondsSinceEpochUTC(); }
int StoredLife() { return InventoryHelper::GetInventoryItem(InventoryItemType::Life); }
Record StoredRecord() { return static_cast<Record>(PersistenceManager::Get(Keys::LifeBorrowRecord)); }
void StoreRecord(Record record) { PersistenceManager::Set(Keys::LifeBorrowRecord, static_cast<int>(record)); }
bool LivesCounted() {
    return LifeSystemHelper::IsLifeSystemActive() && LifeSystemHelper::GetRemainingUnlimitedLifeTime() <= 0;
}

// The stored count after `amount` lives were added: up to 5 with the
// borrowed life counted as held, never lower than it is (a count above 5
// from a purchase stays).
int StoredLifeAfterGain(int amount) {
    const int stored = StoredLife();
    if (amount <= 0) return std::max(stored + amount, 0);
    return std::max(stored,
                    std::min(stored + S().borrowedLife + amount, LifeSystemHelper::_maxLife) - S().borrowedLife);
}

// Commits with a kill point on each side, so kill tests can end the program
// just before and just after the changes reach the file.
bool Commit(engine::PlayerPrefs::Transaction& transaction, const std::string& what, bool killPoints = true) {
    if (killPoints) engine::KillPoint::Reach("life-before-" + what + "-commit");
    const bool stored = transaction.Commit();
    if (!stored)
        engine::Log::Error("LifeSystemHelper: the " + what + " could not be stored; nothing of it was kept");
    else if (killPoints)
        engine::KillPoint::Reach("life-" + what + "-committed");
    return stored;
}

// A start finds the record of the last level a life was borrowed for.
void SettleStoredBorrow() {
    const Record record = StoredRecord();
    if (record == Record::None) return;
    engine::PlayerPrefs::Transaction settle;
    if (record == Record::Won) {
        // The level was won before the program ended: its life comes back.
        InventoryHelper::SetInventoryItem(InventoryItemType::Life, StoredLife() + 1);
        engine::Log::Info("LifeSystemHelper: the life of a level won before the last end comes back");
    } else {
        // The level ended with the program: its life stays spent.
        engine::Log::Info("LifeSystemHelper: the life of a level left by the program's end stays spent");
    }
    StoreRecord(Record::None);
    Commit(settle, "settle");
    S().onLifeGain.Invoke();
}

void OnLevelStart(ParameterDictionary&) {
    if (!LivesCounted()) return;
    engine::PlayerPrefs::Transaction borrow;
    // A full count starts a fresh period when its first life is used.
    if (LifeSystemHelper::GetLifeAmount() >= LifeSystemHelper::_maxLife)
        PersistenceManager::Set(Keys::LifeCountdownStartSeconds, static_cast<int>(Now()));
    // Only a life that was spent is borrowed: a win gives back what it took.
    const bool spent = InventoryHelper::TrySpendItem(InventoryItemType::Life, 1, "enter_gameplay", "");
    StoreRecord(spent ? Record::Borrowed : Record::None);
    if (!Commit(borrow, "borrow")) {
        S().borrowedLife = 0;
        InventoryHelper::TriggerTracker(InventoryItemType::Life, false);
        return;
    }
    S().borrowedLife = spent ? 1 : 0;
}

// Before any distribute callback of the win: a program ended from here on
// still finds the level won.
void MarkWon(ParameterDictionary&) {
    if (S().borrowedLife > 0 && StoredRecord() == Record::Borrowed) StoreRecord(Record::Won);
}

void OnLevelSuccess(ParameterDictionary&) {
    if (!LivesCounted()) return;
    const int borrowed = S().borrowedLife;
    engine::PlayerPrefs::Transaction giveBack;
    // Exactly the life the level took, whatever the count is now.
    if (borrowed > 0) InventoryHelper::SetInventoryItem(InventoryItemType::Life, StoredLife() + borrowed);
    StoreRecord(Record::None);
    if (!Commit(giveBack, "return")) {
        InventoryHelper::TriggerTracker(InventoryItemType::Life, false);
        return;
    }
    S().borrowedLife = 0;
    S().onLifeGain.Invoke();
}

void OnLevelLost(ParameterDictionary&) {
    if (!LivesCounted()) return;
    S().borrowedLife = 0;
    StoreRecord(Record::None);
    // The count shown drops by the life now lost.
    S().onLifeGain.Invoke();
}

void Tick() {
    const int64_t now = Now();
    const int64_t start = PersistenceManager::Get(Keys::LifeCountdownStartSeconds);
    const int64_t passed = now - start;
    if (passed < 0) {
        // The clock was set back: a period that begins in the future would
        // hold every life back until then. It begins now instead.
        PersistenceManager::Set(Keys::LifeCountdownStartSeconds, static_cast<int>(now));
        return;
    }
    if (passed < LifeSystemHelper::_secondsRequiredForLifeGain) return;
    const int64_t gained = passed / LifeSystemHelper::_secondsRequiredForLifeGain;
    engine::PlayerPrefs::Transaction regenerate;
    // The part of the period already passed carries over.
    PersistenceManager::Set(Keys::LifeCountdownStartSeconds,
                            static_cast<int>(start + gained * LifeSystemHelper::_secondsRequiredForLifeGain));
    const int before = StoredLife();
    InventoryHelper::SetInventoryItem(InventoryItemType::Life,
                                      StoredLifeAfterGain(static_cast<int>(std::min<int64_t>(gained, 1000))));
    // The kill points mark a tick that gave a life, not one that only moved a full count's period.
    if (!Commit(regenerate, "tick", StoredLife() != before)) {
        InventoryHelper::TriggerTracker(InventoryItemType::Life, false);
        return;
    }
    S().onLifeGain.Invoke();
}
}  // namespace

void LifeSystemHelper::AddToInitializer() {
    Initializer::AddToInitializables(InitializableItem(InitializableType::LifeSystem, InitializableType::Config,
                                                       std::make_shared<LifeSystemHelper>(),
                                                       InitializationMode::HoldLoadingScreen));
}

void LifeSystemHelper::Initialize(std::function<void(InitializableType)> callback) {
    State& s = S();
    s.hub.clear();
    s.hub.push_back(GameEventHubHelper::Register(GameEventType::LevelStart, nullptr, &OnLevelStart));
    s.hub.push_back(GameEventHubHelper::Register(GameEventType::LevelSuccess, &MarkWon, &OnLevelSuccess));
    s.hub.push_back(GameEventHubHelper::Register({GameEventType::EndGameOfferRejected, GameEventType::Quit}, nullptr,
                                                 &OnLevelLost));
    s.tick = TimerHelper::RegisterToTimer(&Tick);
    EnterGameplayHelper::AddPlayCheck(&CanEnterGameplay, &OnFailedToEnterGameplay, _failCheckPriority);
    FailWarningHelper::AddFailWarningCheck("LoseLife", &DoesFailWarningExist, "one life", 200000);
    FailWarningHelper::AddQuitWarningCheck("LoseLife", &DoesFailWarningExist, "one life", 0);
    SettleStoredBorrow();
    if (callback) callback(InitializableType::LifeSystem);
}

bool LifeSystemHelper::LifeEnabled() { return ConfigSystem::GetBool(ConfigKey::LifeEnabled); }

bool LifeSystemHelper::IsLifeSystemActive() {
    return LifeEnabled() && LevelHelper::GetLevelIndex() >= ConfigSystem::GetInt(ConfigKey::LifeOpenLevel);
}

int LifeSystemHelper::GetLifeAmount() { return StoredLife() + S().borrowedLife; }

bool LifeSystemHelper::IsLifeFull() { return GetLifeAmount() >= _maxLife; }

int LifeSystemHelper::GetMissingLifeAmount() { return std::max(0, _maxLife - GetLifeAmount()); }

int LifeSystemHelper::LifeCoinCost() { return ConfigSystem::GetInt(ConfigKey::LifeCoinCost); }

void LifeSystemHelper::TryAddLife(int amount) {
    InventoryHelper::SetInventoryItem(InventoryItemType::Life, StoredLifeAfterGain(amount));
    S().onLifeGain.Invoke();
}

int LifeSystemHelper::GetRemainingUnlimitedLifeTime() {
    return InventoryHelper::GetInventoryItem(InventoryItemType::UnlimitedLifeTimed);
}

bool LifeSystemHelper::HasUnlimitedLife() { return GetRemainingUnlimitedLifeTime() > 0; }

int LifeSystemHelper::GetSecondsRemainingForLifeGain() {
    return static_cast<int>(PersistenceManager::Get(Keys::LifeCountdownStartSeconds) + _secondsRequiredForLifeGain -
                            Now());
}

bool LifeSystemHelper::CanEnterGameplay() {
    return !IsLifeSystemActive() || GetLifeAmount() > 0 || GetRemainingUnlimitedLifeTime() > 0;
}

bool LifeSystemHelper::CanEnterGameplayWithoutBorrowedLife() {
    return !IsLifeSystemActive() || StoredLife() > 0 || GetRemainingUnlimitedLifeTime() > 0;
}

void LifeSystemHelper::OnFailedToEnterGameplay() {
    auto parameters = std::make_shared<LifeScreenParameters>();
    parameters->canBuyWithRewarded = true;
    parameters->canBuyWithCoin = true;
    parameters->source = SceneHandler::GetCurrentScene() == SceneType::Game ? "life_fail_retry" : "life_play_button";
    ScreenManager::ShowScreen(ScreenType::LifeScreen, parameters);
}

bool LifeSystemHelper::DoesFailWarningExist() { return IsLifeSystemActive() && GetRemainingUnlimitedLifeTime() <= 0; }

LifeSystemHelper::LifeGainHandle LifeSystemHelper::SubscribeOnLifeGain(std::function<void()> listener) {
    return S().onLifeGain.Subscribe(std::move(listener));
}

bool LifeSystemHelper::TryRefillWithCoins(const std::string& source) {
    const int missing = GetMissingLifeAmount();
    if (missing <= 0) return true;  // nothing to refill
    const int price = LifeCoinCost() * missing;
    engine::PlayerPrefs::Transaction refill;
    if (!InventoryHelper::TrySpendItem(InventoryItemType::Currency1, price, source, "")) return false;
    InventoryHelper::SetInventoryItem(InventoryItemType::Life, StoredLife() + missing);
    if (!Commit(refill, "refill")) {
        InventoryHelper::TriggerTracker(InventoryItemType::Currency1, false);
        InventoryHelper::TriggerTracker(InventoryItemType::Life, false);
        return false;
    }
    S().onLifeGain.Invoke();
    return true;
}

int LifeSystemHelper::CurrentLife() { return GetLifeAmount(); }
void LifeSystemHelper::CurrentLife(int value) { TryAddLife(value - GetLifeAmount()); }

int LifeSystemHelper::RemainingTimeForLifeGain() { return GetSecondsRemainingForLifeGain(); }
void LifeSystemHelper::RemainingTimeForLifeGain(int value) {
    PersistenceManager::Set(Keys::LifeCountdownStartSeconds,
                            static_cast<int>(Now() + value - _secondsRequiredForLifeGain));
}

int LifeSystemHelper::AddUnlimitedLife() { return 0; }
void LifeSystemHelper::AddUnlimitedLife(int seconds) {
    InventoryHelper::AddInventoryItem(InventoryItemType::UnlimitedLifeTimed, seconds, "SR", "", false);
}

int LifeSystemHelper::BorrowedLife() { return S().borrowedLife; }

}  // namespace quorlin
